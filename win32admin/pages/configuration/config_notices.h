// What the Configuration page offers the Proxy page: the notices that a
// target entered or left the authentication-method list, or was deleted.
#pragma once

// Sends PageCmdReset to the Configuration page, which then reads the
// method list again at its next activation; the proxy's name is not used.
// 0.
int ConfigProxyMethodAdded(const char* proxyName);
int ConfigProxyMethodRemoved(const char* proxyName);
