// The stand-in for the account-browser library VOSKTRAL: its entries by
// ordinal (vosktral.def of the program), served from a fixture file named
// by the environment variable VOSKTRAL_FIXTURE (none: no domains or hosts),
// and two named entries of its own through which tests set a fixture and
// read which entries were called. It uses no network enumeration API.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "enumeration.h"
#include "fixture.h"
#include "listbind.h"
#include "ui/vosktral.h"

namespace {

using namespace vosktral;

std::mutex gLock;  // the fixture and the call log
bool gLoaded;
Fixture gFixture;
std::string gCalls;
Enumeration gDomains;
Enumeration gHosts;

// The name a fixture's this-computer host takes: the computer's own, as
// the program knows it.
std::string ThisComputer() {
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}

// Reads the fixture once. A fixture that cannot be read or parsed makes
// both starts fail, so the program reports the library as not working.
void LoadOnce() {
    if (gLoaded) return;
    gLoaded = true;
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("VOSKTRAL_FIXTURE", path, sizeof path);
    if (length == 0) return;
    if (length >= sizeof path) {
        std::fprintf(stderr, "VOSKTRAL stand-in: the fixture path is too long\n");
        gFixture.domainEnum.startFails = gFixture.hostEnum.startFails = true;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string error = "cannot be read";
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (ParseFixture(text.str(), &gFixture, &error, ThisComputer())) return;
    }
    std::fprintf(stderr, "VOSKTRAL stand-in: %s: %s\n", path, error.c_str());
    gFixture = Fixture();
    gFixture.domainEnum.startFails = gFixture.hostEnum.startFails = true;
}

// A copy of the fixture, with the call logged as "<ordinal> <details>".
Fixture Enter(int ordinal, const std::string& details = "") {
    std::lock_guard<std::mutex> g(gLock);
    LoadOnce();
    gCalls += std::to_string(ordinal);
    if (!details.empty()) gCalls += " " + details;
    gCalls += "\n";
    return gFixture;
}

std::string Text(const char* s) { return s ? s : "(null)"; }

std::vector<Item> PlaceItems(const std::vector<Place>& places, WPARAM kind) {
    std::vector<Item> items;
    for (const Place& p : places) items.push_back(Item{kind, p.name});
    return items;
}

}  // namespace

extern "C" {

BOOL WINAPI VkBindListView(HWND list, HWND notifyWindow) {
    Fixture f = Enter(1);
    if (f.bindFails) return FALSE;
    return BindList(list, notifyWindow) ? TRUE : FALSE;
}

void WINAPI VkReleaseListView(HWND list) {
    Enter(2);
    ReleaseList(list);
}

void WINAPI VkFillAccounts(HWND list, int scope, const char* place, char* workArea) {
    Fixture f = Enter(3, std::to_string(scope) + " " + Text(place));
    if (workArea) lstrcpynA(workArea, place ? place : "", VkWorkAreaSize);
    const Place* p = nullptr;
    if (place && scope == VkScopeDomain) p = f.FindDomain(place);
    if (place && scope == VkScopeHost) p = f.FindHost(place);
    std::vector<Item> items;
    if (p) {
        for (const std::string& u : p->users) items.push_back(Item{VkKindUser, u});
        for (const std::string& g : p->groups) items.push_back(Item{VkKindGroup, g});
    }
    FillList(list, items);
}

void WINAPI VkSelectItem(HWND list, const char* name) {
    Enter(4, Text(name));
    SelectByName(list, name);
}

void WINAPI VkAccountGranted(HWND, const char* account) { Enter(5, Text(account)); }

void WINAPI VkClearListView(HWND list) {
    Enter(6);
    ClearList(list);
}

void WINAPI VkItemTaken(HWND) { Enter(8); }

int WINAPI VkStartDomainEnum() { return gDomains.Start(Enter(9).domainEnum); }
int WINAPI VkStartHostEnum() { return gHosts.Start(Enter(10).hostEnum); }

void WINAPI VkFillDomains(HWND list) {
    Fixture f = Enter(11);
    FillList(list, gDomains.State() == kStateDone ? PlaceItems(f.domains, VkKindDomain) : std::vector<Item>());
}

void WINAPI VkFillHosts(HWND list) {
    Fixture f = Enter(12);
    FillList(list, gHosts.State() == kStateDone ? PlaceItems(f.hosts, VkKindHost) : std::vector<Item>());
}

u16 WINAPI VkDomainEnumState() {
    Enter(13);
    return gDomains.State();
}

u16 WINAPI VkHostEnumState() {
    Enter(14);
    return gHosts.State();
}

int WINAPI VkWaitDomainEnum(DWORD ms) {
    Enter(15, std::to_string(ms));
    return gDomains.Wait(ms);
}

void WINAPI VkResetDomainEnum() {
    Enter(16);
    gDomains.Reset();
}

int WINAPI VkWaitHostEnum(DWORD ms) {
    Enter(17, std::to_string(ms));
    return gHosts.Wait(ms);
}

void WINAPI VkResetHostEnum() {
    Enter(18);
    gHosts.Reset();
}

// The stand-in's own entries, by name.

// Replaces the fixture with text (the file format of fixture.h), resets both
// enumerations and empties the call log. 0 with *error filled when the text
// does not parse (then nothing changes).
int WINAPI VosktralStandinConfigure(const char* text, char* error, int errorSize) {
    Fixture f;
    std::string problem;
    if (!ParseFixture(text ? text : "", &f, &problem, ThisComputer())) {
        if (error && errorSize > 0) lstrcpynA(error, problem.c_str(), errorSize);
        return 0;
    }
    std::lock_guard<std::mutex> g(gLock);
    gLoaded = true;
    gFixture = std::move(f);
    gCalls.clear();
    gDomains.Reset();
    gHosts.Reset();
    return 1;
}

// The calls since the last configuration, one "<ordinal> <details>" line
// each, copied into buffer (at most size - 1 characters and a NUL). Returns
// the log's whole length.
int WINAPI VosktralStandinCalls(char* buffer, int size) {
    std::lock_guard<std::mutex> g(gLock);
    if (buffer && size > 0) lstrcpynA(buffer, gCalls.c_str(), size);
    return (int)gCalls.size();
}

}  // extern "C"
