// radsrv: the stand-in server as a program. Serves "RADIUS Server API"
// until it is ended (or for --seconds N).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "server.h"

int main(int argc, char** argv) {
    unsigned seconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: radsrv [--seconds N]\n");
            return 2;
        }
    }
    radsrv::Server server;
    if (!server.Start()) {
        std::fprintf(stderr, "radsrv: cannot create the pipe (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("radsrv: serving \\\\.\\pipe\\RADIUS Server API\n");
    std::fflush(stdout);
    Sleep(seconds ? seconds * 1000 : INFINITE);
    server.Stop();
    return 0;
}
