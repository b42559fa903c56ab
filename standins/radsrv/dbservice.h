// Service 1 of the stand-in: the configuration database's operations 1 and
// 3-9 over a ConfigDb. Portable.
#pragma once
#include "configdb.h"
#include "settings.h"
#include "wire.h"

namespace radsrv {

// Status of a request that lacks a field its operation needs.
constexpr uint16_t kDbMissingField = 0x66;
// Status of a form of an operation that the stand-in does not offer.
constexpr uint16_t kDbUnsupported = 0x6A;

// The operations the database service answers (the others are refused).
constexpr uint16_t kDbOperations[] = {1, 3, 4, 5, 6, 7, 8, 9};

// Answers one service-1 request; the status goes in tag 1.
void AnswerDatabase(ConfigDb& db, const ServerSettings& settings, const WireRequest& in, ReplyWriter& out);

}  // namespace radsrv
