// The stand-in's master dictionary: the attributes of RFC 2865 and RFC 2866,
// and the tunnel attributes of RFC 2868 in the tunnel list, with the named
// values those documents define.
#include "dictdata.h"

namespace radsrv {

namespace {

// Value-type codes.
constexpr uint32_t kText = 0, kInteger = 1, kAddress = 2, kOctets = 10, kAddressOrPool = 18, kIpxOrPool = 20;
// List flags.
constexpr uint16_t kCheck = 0x01, kCheckMulti = 0x02, kReturn = 0x04, kReturnMulti = 0x08, kOrdered = 0x10;
// Each flag is a bit of its own, so a row can join several with |. The tunnel rows of the table
// carry this flag alone, which keeps them out of the check and return lists.
constexpr uint16_t kTunnel = 0x40;

// Each row gives the name, the attribute number, the value-type code and the list flags.
// Reply-Message, for example, has 0x04 | 0x08 | 0x10 = 0x1C, while a row with flags 0, such as
// Proxy-State, belongs to no list. The order of the rows matters, because MasterDictionary copies
// it and also arranges the named values by it. A name that has a group in kValues must be spelled
// the same in both tables.
const DictAttrDef kAttrs[] = {
    {"User-Name", 1, kText, kCheck | kReturn},
    {"User-Password", 2, kText, kCheck},
    {"CHAP-Password", 3, kOctets, 0},
    {"NAS-IP-Address", 4, kAddress, kCheck},
    {"NAS-Port", 5, kInteger, kCheck},
    {"Service-Type", 6, kInteger, kCheck | kReturn},
    {"Framed-Protocol", 7, kInteger, kCheck | kReturn},
    {"Framed-IP-Address", 8, kAddressOrPool, kReturn},
    {"Framed-IP-Netmask", 9, kAddress, kReturn},
    {"Framed-Routing", 10, kInteger, kReturn},
    {"Filter-Id", 11, kText, kReturn | kReturnMulti},
    {"Framed-MTU", 12, kInteger, kReturn},
    {"Framed-Compression", 13, kInteger, kReturn | kReturnMulti},
    {"Login-IP-Host", 14, kAddress, kReturn | kReturnMulti},
    {"Login-Service", 15, kInteger, kReturn},
    {"Login-TCP-Port", 16, kInteger, kReturn},
    {"Reply-Message", 18, kText, kReturn | kReturnMulti | kOrdered},
    {"Callback-Number", 19, kText, kCheck | kReturn},
    {"Callback-Id", 20, kText, kReturn},
    {"Framed-Route", 22, kText, kReturn | kReturnMulti | kOrdered},
    {"Framed-IPX-Network", 23, kIpxOrPool, kReturn},
    {"State", 24, kOctets, kReturn},
    {"Class", 25, kOctets, kReturn | kReturnMulti},
    {"Vendor-Specific", 26, kOctets, kCheck | kCheckMulti | kReturn | kReturnMulti},
    {"Session-Timeout", 27, kInteger, kReturn},
    {"Idle-Timeout", 28, kInteger, kReturn},
    {"Termination-Action", 29, kInteger, kReturn},
    {"Called-Station-Id", 30, kText, kCheck},
    {"Calling-Station-Id", 31, kText, kCheck},
    {"NAS-Identifier", 32, kText, kCheck},
    {"Proxy-State", 33, kOctets, 0},
    {"Login-LAT-Service", 34, kText, kReturn},
    {"Login-LAT-Node", 35, kText, kReturn},
    {"Login-LAT-Group", 36, kOctets, kReturn},
    {"Framed-AppleTalk-Link", 37, kInteger, kReturn},
    {"Framed-AppleTalk-Network", 38, kInteger, kReturn | kReturnMulti},
    {"Framed-AppleTalk-Zone", 39, kText, kReturn},
    {"Acct-Status-Type", 40, kInteger, 0},
    {"Acct-Delay-Time", 41, kInteger, 0},
    {"Acct-Input-Octets", 42, kInteger, 0},
    {"Acct-Output-Octets", 43, kInteger, 0},
    {"Acct-Session-Id", 44, kText, 0},
    {"Acct-Authentic", 45, kInteger, 0},
    {"Acct-Session-Time", 46, kInteger, 0},
    {"Acct-Input-Packets", 47, kInteger, 0},
    {"Acct-Output-Packets", 48, kInteger, 0},
    {"Acct-Terminate-Cause", 49, kInteger, 0},
    {"Acct-Multi-Session-Id", 50, kText, 0},
    {"Acct-Link-Count", 51, kInteger, 0},
    {"CHAP-Challenge", 60, kOctets, 0},
    {"NAS-Port-Type", 61, kInteger, kCheck},
    {"Port-Limit", 62, kInteger, kReturn},
    {"Login-LAT-Port", 63, kText, kReturn},
    {"Tunnel-Type", 64, kInteger, kTunnel},
    {"Tunnel-Medium-Type", 65, kInteger, kTunnel},
    {"Tunnel-Client-Endpoint", 66, kText, kTunnel},
    {"Tunnel-Server-Endpoint", 67, kText, kTunnel},
    {"Tunnel-Password", 69, kText, kTunnel},
    {"Tunnel-Private-Group-ID", 81, kText, kTunnel},
    {"Tunnel-Assignment-ID", 82, kText, kTunnel},
    {"Tunnel-Preference", 83, kInteger, kTunnel},
    {"Tunnel-Client-Auth-ID", 90, kText, kTunnel},
    {"Tunnel-Server-Auth-ID", 91, kText, kTunnel},
};

// The named values of one attribute, tied to its row in kAttrs by name and not by number. Each
// pair holds the number first and the name second.
struct NamedValues {
    const char* attr;
    std::vector<std::pair<uint32_t, const char*>> values;
};

// Numbers are written out rather than taken from the position, because some lists have gaps:
// Login-Service goes from 6 to 8 and Acct-Status-Type from 3 to 7. A group whose name matches no
// row of kAttrs is left out without any error. The order of the groups does not affect the result,
// but the order inside a group does. The vectors are filled at run time during static
// initialization, so MasterDictionary must not be called from the initializer of a global in
// another source file, which could run earlier.
const NamedValues kValues[] = {
    {"Service-Type",
     {{1, "Login"}, {2, "Framed"}, {3, "Callback-Login"}, {4, "Callback-Framed"}, {5, "Outbound"},
      {6, "Administrative"}, {7, "NAS-Prompt"}, {8, "Authenticate-Only"}, {9, "Callback-NAS-Prompt"},
      {10, "Call-Check"}, {11, "Callback-Administrative"}}},
    {"Framed-Protocol",
     {{1, "PPP"}, {2, "SLIP"}, {3, "ARAP"}, {4, "Gandalf-SLML"}, {5, "Xylogics-IPX-SLIP"}, {6, "X.75-Synchronous"}}},
    {"Framed-Routing", {{0, "None"}, {1, "Broadcast"}, {2, "Listen"}, {3, "Broadcast-Listen"}}},
    {"Framed-Compression", {{0, "None"}, {1, "Van-Jacobson-TCP-IP"}, {2, "IPX-Header-Compression"}, {3, "Stac-LZS"}}},
    {"Login-Service",
     {{0, "Telnet"}, {1, "Rlogin"}, {2, "TCP-Clear"}, {3, "PortMaster"}, {4, "LAT"}, {5, "X25-PAD"},
      {6, "X25-T3POS"}, {8, "TCP-Clear-Quiet"}}},
    {"Termination-Action", {{0, "Default"}, {1, "RADIUS-Request"}}},
    {"Acct-Status-Type", {{1, "Start"}, {2, "Stop"}, {3, "Interim-Update"}, {7, "Accounting-On"}, {8, "Accounting-Off"}}},
    {"Acct-Authentic", {{1, "RADIUS"}, {2, "Local"}, {3, "Remote"}}},
    {"Acct-Terminate-Cause",
     {{1, "User-Request"}, {2, "Lost-Carrier"}, {3, "Lost-Service"}, {4, "Idle-Timeout"}, {5, "Session-Timeout"},
      {6, "Admin-Reset"}, {7, "Admin-Reboot"}, {8, "Port-Error"}, {9, "NAS-Error"}, {10, "NAS-Request"},
      {11, "NAS-Reboot"}, {12, "Port-Unneeded"}, {13, "Port-Preempted"}, {14, "Port-Suspended"},
      {15, "Service-Unavailable"}, {16, "Callback"}, {17, "User-Error"}, {18, "Host-Request"}}},
    {"NAS-Port-Type",
     {{0, "Async"}, {1, "Sync"}, {2, "ISDN-Sync"}, {3, "ISDN-Async-V120"}, {4, "ISDN-Async-V110"}, {5, "Virtual"},
      {6, "PIAFS"}, {7, "HDLC-Clear-Channel"}, {8, "X.25"}, {9, "X.75"}, {10, "G.3-Fax"}, {11, "SDSL"},
      {12, "ADSL-CAP"}, {13, "ADSL-DMT"}, {14, "IDSL"}, {15, "Ethernet"}}},
    {"Tunnel-Type",
     {{1, "PPTP"}, {2, "L2F"}, {3, "L2TP"}, {4, "ATMP"}, {5, "VTP"}, {6, "AH"}, {7, "IP-IP"}, {8, "MIN-IP-IP"},
      {9, "ESP"}, {10, "GRE"}, {11, "DVS"}, {12, "IP-in-IP"}}},
    {"Tunnel-Medium-Type",
     {{1, "IPv4"}, {2, "IPv6"}, {3, "NSAP"}, {4, "HDLC"}, {5, "BBN-1822"}, {6, "802"}, {7, "E.163"}, {8, "E.164"},
      {9, "F.69"}, {10, "X.121"}, {11, "IPX"}, {12, "Appletalk"}, {13, "DecNet-IV"}, {14, "Banyan-Vines"},
      {15, "E.164-NSAP"}}},
};

}  // namespace

// Builds a new dictionary from the two tables on each call, so a caller can change its copy
// without touching another's. The values come from joining the tables by name: User-Name has no
// group and adds nothing, Service-Type is the first row with one and adds its eleven entries, and
// Framed-Protocol follows with six. The first entry made is Service-Type, Login, 1, with 0 as its
// last member; note that the name goes before the number here, the reverse of the pairs in
// kValues.
DictionaryDef MasterDictionary() {
    DictionaryDef d;
    // The attributes are copied in table order, the same order the loop below follows, so both
    // lists of the result run in step.
    for (const DictAttrDef& a : kAttrs) d.attrs.push_back(a);
    // The values of each attribute together, in the order of the attributes.
    for (const DictAttrDef& a : kAttrs)
        for (const NamedValues& group : kValues)
            if (a.name == group.attr)
                for (const auto& v : group.values) d.values.push_back({a.name, v.second, v.first, 0});
    return d;
}

// Sets the starting values, with a batch of 16 and the other switches and numbers off or 0, then
// stores the built-in dictionary. A new setting of a plain type needs its start value in this list
// too, or one at its declaration, since it would otherwise be left indeterminate in a
// default-initialized object.
DictionarySettings::DictionarySettings()
    : batch(16), endByEmptyBatch(false), refuseStatus(0), refuseTimes(0), omitCount(false) {
    // Puts one dictionary in place from the start, so settings that nobody has filled in still
    // have the master dictionary. Assigning to the same key later replaces it whole and does not
    // merge the two.
    files[""] = MasterDictionary();
}

}  // namespace radsrv
