// The main window's page table (see mainpages.h).
#include "shell/mainpages.h"

#include "access/access.h"
#include "configuration/configuration.h"
#include "pools/pool_pages.h"
#include "pools/ras_clients.h"
#include "profiles/profiles.h"
#include "proxy/proxy.h"
#include "shell/serverspage.h"
#include "statistics/statistics.h"
#include "tunnels/tunnels.h"
#include "users/users.h"

// Pairs each page's dialog with its procedure. InitMainDialog adds the rows to the container from
// first to last, so a row's place fixes its page number and button: row 0 is page 1, row 10 is
// page 11.
MainPageEntry gMainPages[MainPageCount] = {
    {IDD_SERVERS, ServersPageProc},
    {IDD_RAS_CLIENTS, RasClientsPageProc},
    {IDD_USERS, UsersPageProc},
    {IDD_PROFILES, ProfilesPageProc},
    {IDD_PROXY, ProxyPageProc},
    {IDD_TUNNELS, TunnelsPageProc},
    {IDD_IP_POOLS, IpPoolsPageProc},
    {IDD_IPX_POOLS, IpxPoolsPageProc},
    {IDD_ACCESS, AccessPageProc},
    {IDD_CONFIGURATION, ConfigurationPageProc},
    {IDD_STATISTICS, StatisticsPageProc},
};
