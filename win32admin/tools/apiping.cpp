// apiping: connects to the server's API pipe with the program's own
// transport, sends a keep-alive and asks for the server's version.
#include <cstdio>

#include "wire/apicall.h"

int main(int argc, char** argv) {
    const char* server = argc > 1 ? argv[1] : ".";
    u16 status = PipeOpen(server, &gConnection);
    if (status) {
        std::printf("apiping: cannot open the pipe on %s (status 0x%04X)\n", server, status);
        return 1;
    }
    ApiCall call;
    ApiBegin(&call, 9, 1);
    status = ApiEndAndGetStatus(&call);
    std::printf("keep-alive: status 0x%04X\n", status);

    u32 version = 0;
    ApiBegin(&call, 11, 2);
    u16 reply = 0;
    status = ApiExchange(&call, &reply);
    if (status == 0) {
        ApiWalkReply(&call, &reply, true, [&](u16 tag, const u8* data, u16 length) {
            if (tag == 3 && length >= 4) version = MsgGetU32(data);
        });
        status = reply;
    }
    std::printf("server version: status 0x%04X, %2.2u.%2.2u.%2.2u\n", status, (version >> 16) & 0xFF,
                (version >> 8) & 0xFF, version & 0xFF);
    PipeClose(gConnection);
    gConnection = nullptr;
    return status ? 1 : 0;
}
