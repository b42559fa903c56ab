// Reading a typed or chosen value into an attribute instance (see
// value_entry_rules.h). Every copy into the instance is bounded by the
// bytes an instance holds.
#include <cstring>
#include <string>

#include "attributes/value_entry_rules.h"
#include "base/convert.h"

namespace {

// The value being built; copied into the instance only when it is good.
struct Built {
    u8 data[sizeof(AttributeItem::data)] = {};
    u32 length = 0;
};

void PutU32(Built* b, u32 offset, u32 value, u32 bytes) {
    for (u32 i = 0; i < bytes; ++i) b->data[offset + i] = u8(value >> (8 * i));
    if (offset + bytes > b->length) b->length = offset + bytes;
}

// text and its NUL at offset, cut so that the whole value stays within the
// bytes an instance holds.
void PutText(Built* b, u32 offset, const char* text) {
    const u32 room = kAttrValueHeld - offset - 1;
    u32 n = u32(std::strlen(text));
    if (n > room) n = room;
    std::memcpy(b->data + offset, text, n);
    b->data[offset + n] = 0;
    b->length = offset + n + 1;
}

ValueEntryResult Ok() { return {true, 0, false}; }
ValueEntryResult Refuse(u16 message) { return {false, message, true}; }

u32 SwapBytes(u32 x) { return (x >> 24) | ((x >> 8) & 0xFF00) | ((x << 8) & 0xFF0000) | (x << 24); }

// A strict dotted quad, or a host name the resolver knows, in host order.
bool ReadAddress(const std::string& text, ValueEntryResolveFn resolve, void* context, u32* address) {
    if (ParseDottedQuad(text.c_str(), address)) return true;
    u32 network = 0;
    if (resolve == nullptr || !resolve(context, text.c_str(), &network)) return false;
    *address = SwapBytes(network);
    return true;
}

// Decimal digits only (a sign or a blank is refused), in base 10; an empty
// text is 0; values beyond 4,294,967,295 stay at it.
bool ReadDecimal(const std::string& text, u32* value) {
    unsigned long long x = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        x = x * 10 + u32(c - '0');
        if (x > 0xFFFFFFFFull) x = 0xFFFFFFFFull;
    }
    *value = u32(x);
    return true;
}

ValueEntryResult ReadNumber(u32 type, const std::string& text, Built* b) {
    u32 value = 0;
    if (!ReadDecimal(text, &value)) return Refuse(kValueNotNumeric);
    if (type == kAttrDecimal16 && value > 65535) return Refuse(kValueOver65535);
    if (type == kAttrDecimal8 && value > 255) return Refuse(kValueOver255);
    PutU32(b, 0, value, type == kAttrDecimal8 ? 1 : type == kAttrDecimal16 ? 2 : 4);
    return Ok();
}

ValueEntryResult ReadHexNumber(u32 type, const std::string& text, Built* b) {
    u32 value = 0;
    if (AttrParseHexNumber(&value, text.c_str()) != 0) return Refuse(kValueBadHexNumber);
    if (type == kAttrHex16 && value > 0xFFFF) return Refuse(kValueOverFFFF);
    if (type == kAttrHex8 && value > 0xFF) return Refuse(kValueOverFF);
    PutU32(b, 0, value, type == kAttrHex8 ? 1 : type == kAttrHex16 ? 2 : 4);
    return Ok();
}

// The edit-based types, from the trimmed text.
ValueEntryResult ReadText(u32 type, const std::string& text, ValueEntryResolveFn resolve, void* context, Built* b) {
    u32 x = 0;
    switch (type) {
        case kAttrAddressOrPool:
            if (!ReadAddress(text, resolve, context, &x)) return {false, 0, true};
            PutU32(b, 0, 0, 4);
            PutU32(b, 4, x, 4);
            return Ok();
        case kAttrIpxOrPool:
            if (AttrParseHexNumber(&x, text.c_str()) != 0) return Refuse(kValueBadIpx);
            PutU32(b, 0, 0, 4);
            PutU32(b, 4, x, 4);
            return Ok();
        case kAttrText:
        case kAttrTextToo:
            PutText(b, 0, text.c_str());
            return Ok();
        case kAttrInteger:
        case kAttrDecimal8:
        case kAttrDecimal16:
            return ReadNumber(type, text, b);
        case kAttrAddress:
            if (!ReadAddress(text, resolve, context, &x)) return {false, 0, true};
            PutU32(b, 0, x, 4);
            return Ok();
        case kAttrOctets: {
            // No more bytes than an instance holds, so nothing is cut later.
            u32 count = 0;
            if (AttrParseHexString(b->data, kAttrValueHeld, &count, text.c_str()) != 0)
                return Refuse(kValueBadHexString);
            b->length = count;
            return Ok();
        }
        case kAttrHex8:
        case kAttrHex16:
        case kAttrHex32:
            return ReadHexNumber(type, text, b);
        case kAttrDate:
            if (ParseDateTime(text.c_str(), &x) != 0) return Refuse(kValueBadDate);
            PutU32(b, 0, x, 4);
            return Ok();
    }
    return Ok();
}

// True when text is the text the entry was set up with for current.
bool ShowsCurrent(u32 type, const AttrValue& current, const char* text) {
    char shown[kAttrValueTextSize];
    ValueEntryCurrentText(type, current, shown, sizeof shown);
    return std::strcmp(shown, text) == 0;
}

// Codes 3-9 and above 20 have no entry: their instance is left as it is.
bool HasOwnEntry(u32 type) { return type <= kAttrAddress || (type >= kAttrOctets && type <= kAttrIpxOrPool); }

void Store(const Built& b, const char* valueName, AttributeItem* item) {
    std::memcpy(item->data, b.data, sizeof item->data);
    item->header.length = u16(b.length);
    std::memset(item->valueName, 0, sizeof item->valueName);
    if (valueName) std::strncpy(item->valueName, valueName, sizeof item->valueName - 1);
}

}  // namespace

ValueEntryResult ValueEntryParseInput(const ValueEntryInput& input, const DictValueTable* values,
                                      ValueEntryResolveFn resolve, void* context, AttributeItem* item) {
    const u32 type = input.attr->type;
    Built b;
    if (input.form.control == kValueNamedList) {
        if (input.chosenValue == nullptr) return {false, 0, false};
        const i32 number = DictGetValueNumber(input.attr->name, input.chosenValue, values);
        PutU32(&b, 0, u32(number), 4);
        Store(b, input.chosenValue, item);
        return Ok();
    }
    if (input.form.control == kValueNoControl) {
        Store(b, nullptr, item);
        return Ok();
    }
    if (input.form.pools && input.poolChecked) {
        if (input.chosenPool == nullptr) return {false, kValueNoPool, false};
        PutU32(&b, 0, kAttrPoolForm, 4);
        PutText(&b, 4, input.chosenPool);
        Store(b, nullptr, item);
        return Ok();
    }
    if (!HasOwnEntry(type)) return Ok();
    if (input.current && input.text && !ValueEntryIsPool(type, *input.current) &&
        ShowsCurrent(type, *input.current, input.text))
        return Ok();

    std::string text = input.text ? input.text : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const ValueEntryResult result = ReadText(type, text, resolve, context, &b);
    if (result.ok) Store(b, nullptr, item);
    return result;
}
