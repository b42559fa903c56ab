// The request cycle of apicall.h as a MsgExchange, for portable modules
// that make their own requests: one transaction over gConnection.
#pragma once
#include "wire/msgexchange.h"

extern const MsgExchange kPipeExchange;
