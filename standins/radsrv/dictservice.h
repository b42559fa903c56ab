// Service 5 of the stand-in: the dictionaries of DictionarySettings in
// batches (operation 2 attributes, 4 named values), each continuing after
// the names the request gives, and the list of dictionary files (6).
// Portable.
#pragma once
#include "services.h"

namespace radsrv {

// Header status for a dictionary file the stand-in does not hold.
constexpr uint16_t kDictUnknownFile = 7;

extern const ServiceEntry kDictionaryServices[];
extern const size_t kDictionaryServiceCount;

}  // namespace radsrv
