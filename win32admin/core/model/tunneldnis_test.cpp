// The called-station-id list of a tunnel: adding, duplicates, removing,
// reading by index, a full list, and loaded bytes made a well-formed list.
#include "model/tunneldnis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/storestatus.h"

namespace {

// Each test starts with a cleared list in a buffer of the full size, which TunnelDnisClear and
// TunnelDnisNormalize zero to its end whatever the length says.
struct TunnelDnisTest : ::testing::Test {
    void SetUp() override { TunnelDnisClear(list.data(), &length); }
    // Built with the length, so the NULs between and behind the ids are part of the comparison.
    std::string Used() const { return std::string(list.data(), length); }
    std::vector<std::string> Ids() const {
        std::vector<std::string> out;
        const char* id = nullptr;
        // The loop ends when TunnelDnisAt returns size 0. The size counts the NUL, so n - 1 is the
        // text's length.
        for (u32 i = 0; u32 n = TunnelDnisAt(list.data(), length, i, &id); ++i) out.push_back(std::string(id, n - 1));
        return out;
    }
    // Starts as 'x' so that the check of the last byte shows SetUp's clear really reached the end
    // of the buffer.
    std::vector<char> list = std::vector<char>(kTunnelDnisSize, 'x');
    u16 length = 0;
};

TEST_F(TunnelDnisTest, AnEmptyListIsOneNul) {
    EXPECT_EQ(length, 1);
    EXPECT_EQ(Used(), std::string(1, '\0'));
    EXPECT_EQ(list[kTunnelDnisSize - 1], '\0') << "the rest is zeroed";
    EXPECT_TRUE(Ids().empty());
    const char* id = nullptr;
    EXPECT_EQ(TunnelDnisAt(list.data(), length, 0, &id), 0u);
    EXPECT_STREQ(id, "");
}

// The second and third ids are one character shorter and one longer than the first, so a
// comparison by prefix in either direction would wrongly report a duplicate.
TEST_F(TunnelDnisTest, OnlyAnExactlyEqualIdIsADuplicate) {
    ASSERT_EQ(TunnelDnisAdd(list.data(), &length, "555"), 0);
    EXPECT_EQ(TunnelDnisAdd(list.data(), &length, "555"), kStoreDnisExists);
    ASSERT_EQ(TunnelDnisAdd(list.data(), &length, "55"), 0);
    ASSERT_EQ(TunnelDnisAdd(list.data(), &length, "5555"), 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"555", "55", "5555"}));
    // 4 + 3 + 5 bytes for the ids with their NULs and 1 for the closing NUL make 13.
    EXPECT_EQ(Used(), std::string("555\0"
                                  "55\0"
                                  "5555\0\0",
                                  13));
    EXPECT_EQ(length, 13);
    EXPECT_EQ(TunnelDnisAdd(list.data(), &length, ""), kStoreMissingArgument) << "an empty id would end the list";
    EXPECT_EQ(length, 13);
}

TEST_F(TunnelDnisTest, RemovingTheMiddleIdKeepsTheOrder) {
    for (const char* id : {"111", "22", "3333"}) ASSERT_EQ(TunnelDnisAdd(list.data(), &length, id), 0);
    const u16 before = length;
    ASSERT_EQ(TunnelDnisRemove(list.data(), &length, "22"), 0);
    // "22" and its NUL are 3 bytes, so 13 becomes 10.
    EXPECT_EQ(length, before - 3);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"111", "3333"}));
    EXPECT_EQ(Used(), std::string("111\0"
                                  "3333\0\0",
                                  10));
    // Neither text is in the list: "2" was only the beginning of the removed id, and "33333" is
    // one character longer than "3333".
    EXPECT_EQ(TunnelDnisRemove(list.data(), &length, "2"), kStoreDnisMissing);
    EXPECT_EQ(TunnelDnisRemove(list.data(), &length, "33333"), kStoreDnisMissing);
    ASSERT_EQ(TunnelDnisRemove(list.data(), &length, "111"), 0);
    ASSERT_EQ(TunnelDnisRemove(list.data(), &length, "3333"), 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(TunnelDnisRemove(list.data(), &length, "3333"), kStoreDnisMissing) << "an empty list";
}

TEST_F(TunnelDnisTest, AnIdThatDoesNotFitIsNotAdded) {
    // 255 ids of 127 characters use 255 * 128 + 1 = 32,641 bytes.
    for (int i = 0; i < 255; ++i) {
        std::string id(127, 'a');
        // The first three characters keep the ids distinct, since a duplicate would be refused.
        // For i = 254 they are 'J', 'U' and '0'.
        id[0] = char('A' + i / 26 % 26), id[1] = char('A' + i % 26), id[2] = char('0' + i / 676);
        ASSERT_EQ(TunnelDnisAdd(list.data(), &length, id.c_str()), 0) << i;
    }
    ASSERT_EQ(length, 32641);
    // 127 characters and a NUL would bring the length to 32,641 + 128 = 32,769, one above the
    // buffer.
    const std::string rest(kTunnelDnisSize - 32641, 'z');  // with its NUL one byte too many
    EXPECT_EQ(TunnelDnisAdd(list.data(), &length, rest.c_str()), kStoreOutOfMemory);
    EXPECT_EQ(length, 32641);
    // One character less gives 32,641 + 127 = 32,768: the list is exactly full, and its closing
    // NUL is the buffer's last byte.
    const std::string fits(kTunnelDnisSize - 32641 - 1, 'z');
    ASSERT_EQ(TunnelDnisAdd(list.data(), &length, fits.c_str()), 0);
    EXPECT_EQ(length, kTunnelDnisSize);
    EXPECT_EQ(list[kTunnelDnisSize - 1], '\0');
    EXPECT_EQ(TunnelDnisAdd(list.data(), &length, "1"), kStoreOutOfMemory);
    EXPECT_EQ(Ids().size(), 256u);
}

// Each case gives the raw bytes, the ids that must survive and the length after the call, which
// may be above the number of bytes received: 8 bytes without a closing NUL give 9.
TEST_F(TunnelDnisTest, ReceivedBytesBecomeAListEndingWithAnEmptyId) {
    struct Case {
        const char* what;
        std::string received;
        std::vector<std::string> ids;
        u16 length;
    };
    const Case cases[] = {
        {"nothing received", "", {}, 1},
        {"a stored list",
         std::string("5550100\0"
                     "5550101\0\0",
                     17),
         {"5550100", "5550101"},
         17},
        {"the closing NUL missing",
         std::string("555\0"
                     "666\0",
                     8),
         {"555", "666"},
         9},
        {"an id cut off",
         std::string("555\0"
                     "66",
                     6),
         {"555"},
         5},
        {"bytes after the closing NUL",
         std::string("555\0\0"
                     "77\0",
                     8),
         {"555"},
         5},
        {"only a NUL", std::string(1, '\0'), {}, 1},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so bytes behind the received ones are not NULs by chance and
        // must be zeroed by the call.
        std::fill(list.begin(), list.end(), 'x');
        std::copy(c.received.begin(), c.received.end(), list.begin());
        length = TunnelDnisNormalize(list.data(), u32(c.received.size()));
        EXPECT_EQ(length, c.length) << c.what;
        EXPECT_EQ(Ids(), c.ids) << c.what;
        EXPECT_EQ(list[length - 1], '\0') << c.what;
        EXPECT_EQ(list[kTunnelDnisSize - 1], '\0') << c.what;
        // An add writes over the byte at length - 1. The new id comes out last only if that byte
        // really closed the list.
        EXPECT_EQ(TunnelDnisAdd(list.data(), &length, "9"), 0) << c.what << ": the closing NUL is the list's";
        EXPECT_EQ(Ids().back(), "9") << c.what;
    }
    // A whole buffer of ids without room for the closing NUL loses the last.
    std::fill(list.begin(), list.end(), 'a');
    // NULs at 99, 199 and so on up to 32,699 make 327 ids of 99 characters, 32,700 bytes in all.
    // The next id ends with the buffer's last byte, so it is dropped and the length is 32,700 + 1.
    for (u32 i = 99; i < kTunnelDnisSize; i += 100) list[i] = '\0';
    list[kTunnelDnisSize - 1] = '\0';
    length = TunnelDnisNormalize(list.data(), kTunnelDnisSize);
    EXPECT_EQ(length, 32701);
    EXPECT_EQ(Ids().size(), 327u);
}

TEST_F(TunnelDnisTest, ALengthThatIsNoListsIsRefused) {
    // With length 0 there is no closing NUL, and the place to write, length - 1, would lie before
    // the list; the calls must refuse before they compute it.
    u16 zero = 0;
    EXPECT_EQ(TunnelDnisAdd(list.data(), &zero, "1"), kStoreMissingArgument);
    EXPECT_EQ(TunnelDnisRemove(list.data(), &zero, "1"), kStoreMissingArgument);
    EXPECT_EQ(zero, 0);
}

}  // namespace
