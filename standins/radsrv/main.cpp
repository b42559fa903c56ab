// radsrv: the stand-in server as a program. Loads the configuration
// database and its named dictionaries from --config FILE (empty without
// it), serves "RADIUS Server API" until it is ended (Ctrl+C, or after
// --seconds N) and, with --save FILE,
// writes the database there when it stops. It lists the sample sessions
// (--sessions N of them, 150 without it) and its counters grow with every
// statistics request.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dictfile.h"
#include "server.h"

namespace {

HANDLE gStop;

BOOL WINAPI OnConsoleEvent(DWORD) {
    SetEvent(gStop);
    return TRUE;
}

int Usage() {
    std::fprintf(stderr, "usage: radsrv [--config FILE] [--save FILE] [--seconds N] [--sessions N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seconds = 0;
    int sessions = 150;
    std::string config, save;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--sessions") == 0 && i + 1 < argc) {
            sessions = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc) {
            config = argv[++i];
        } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
            save = argv[++i];
        } else {
            return Usage();
        }
    }
    radsrv::Server server;
    server.Settings().sessions = radsrv::SampleSessions(sessions);
    server.Settings().statisticsStep = 1;
    if (!config.empty()) {
        std::string error;
        if (!server.Database().LoadFile(config, &error)) {
            std::fprintf(stderr, "radsrv: %s\n", error.c_str());
            return 1;
        }
        if (!radsrv::LoadDictionaryFile(config, &server.Settings().dictionary.files, &error)) {
            std::fprintf(stderr, "radsrv: %s\n", error.c_str());
            return 1;
        }
        std::printf("radsrv: %u objects from %s\n", unsigned(server.Database().ObjectCount()), config.c_str());
    }
    gStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    if (!server.Start()) {
        std::fprintf(stderr, "radsrv: cannot create the pipe (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("radsrv: serving \\\\.\\pipe\\RADIUS Server API\n");
    std::fflush(stdout);
    WaitForSingleObject(gStop, seconds ? seconds * 1000 : INFINITE);
    server.Stop();
    if (!save.empty()) {
        std::string error;
        if (!server.Database().SaveFile(save, &error)) {
            std::fprintf(stderr, "radsrv: %s\n", error.c_str());
            return 1;
        }
        std::printf("radsrv: database saved to %s\n", save.c_str());
    }
    return 0;
}
