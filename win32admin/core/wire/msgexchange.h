// The exchange of one request for one reply, as a portable module takes
// it: the program passes the pipe (pipeexchange.h), tests their own.
#pragma once
#include "wire/msgcodec.h"

// request is built but not ended; exchange ends and sends it, receives the
// reply into reply and reads its header. Returns a transport status (0 when
// a reply came) and the reply's first header word in *headerStatus.
struct MsgExchange {
    u16 (*exchange)(void* context, MsgBuffer* request, MsgBuffer* reply, u16* headerStatus);
    void* context;
};
