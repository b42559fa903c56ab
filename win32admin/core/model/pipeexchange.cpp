// The pipe as a MsgExchange (see pipeexchange.h).
#include "model/pipeexchange.h"

#include "wire/apicall.h"

namespace {

u16 ExchangeOverPipe(void*, MsgBuffer* request, MsgBuffer* reply, u16* headerStatus) {
    ApiCall call;
    call.request = *request;
    call.reply = *reply;
    // Both buffers go over gConnection whatever connection the caller left in them. The copies are
    // written back even when the transport fails, so the caller sees what the exchange changed.
    call.request.connection = gConnection;
    call.reply.connection = gConnection;
    const u16 transport = ApiExchange(&call, headerStatus);
    *request = call.request;
    *reply = call.reply;
    return transport;
}

}  // namespace

const MsgExchange kPipeExchange = {ExchangeOverPipe, nullptr};
