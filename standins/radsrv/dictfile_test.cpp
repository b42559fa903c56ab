// Named dictionaries in the stand-in's configuration text: the blocks and
// their errors, the configuration database passing over them, the sample
// configuration's pair, and the dictionary service finding a file name
// ignoring case.
#include "dictfile.h"

#include <gtest/gtest.h>

#include "configdb.h"
#include "dictservice.h"
#include "testrequest.h"

using namespace radsrv;

namespace {

// Runs the dictionary loader over short texts and over the sample configuration, then asks the
// dictionary service for a file by name. The text below goes through both LoadDictionaryText and
// ConfigDb, which must each take their own blocks and pass over the other's. Objects stand before
// and after the dictionaries, so both readers have to find their way back after a foreign block.
const char kText[] =
    "object Client NAS\n"
    "    Product = text Std\n"
    "dictionary Foreign.DCI\n"
    "    # a comment\n"
    "    attr Pass\\x20Word 2 0 0x01\n"
    "    attr Service 6 1 5\n"
    "    value Service Framed 2\n"
    "dictionary Foreign.dct\n"
    "    attr User-Password 2 0 1\n"
    "object Client NAS2\n"
    "    Product = text Other\n";

TEST(DictFile, BlocksGiveTheirAttributesAndValuesBesideTheObjects) {
    // The master dictionary is put in first to show that loading adds to the map: it and the two
    // blocks of the text make three.
    std::map<std::string, DictionaryDef> files{{"", MasterDictionary()}};
    std::string error;
    ASSERT_TRUE(LoadDictionaryText(kText, &files, &error)) << error;
    ASSERT_EQ(files.size(), 3u) << "the master dictionary stays";
    const DictionaryDef& d = files.at("Foreign.DCI");
    ASSERT_EQ(d.attrs.size(), 2u);
    // The escape is decoded after the line is split at blanks, so the name counts as one word and
    // still ends up with a blank in it.
    EXPECT_EQ(d.attrs[0].name, "Pass Word");
    EXPECT_EQ(d.attrs[0].number, 2u);
    EXPECT_EQ(d.attrs[1].type, 1u);
    EXPECT_EQ(d.attrs[1].flags, 5);
    ASSERT_EQ(d.values.size(), 1u);
    EXPECT_EQ(d.values[0].valueName, "Framed");
    EXPECT_EQ(d.values[0].number, 2u);
    EXPECT_EQ(files.at("Foreign.dct").attrs[0].name, "User-Password");

    ConfigDb db;
    ASSERT_TRUE(db.LoadText(kText, &error)) << error;
    EXPECT_EQ(db.ObjectNames("Client"), (std::vector<std::string>{"NAS", "NAS2"}));
    EXPECT_EQ(db.ObjectCount(), 2u) << "the dictionaries are no objects";
}

TEST(DictFile, BadLinesAreRefusedWithTheirLineAndChangeNothing) {
    // Each text breaks one rule: a missing word, flags one above the 16-bit limit 0xFFFF, a value
    // without its number, an unknown keyword, a file name with a bad escape.
    const std::pair<const char*, const char*> cases[] = {
        {"dictionary X\n    attr A 1 0\n", "line 2: attr needs <name> <number> <type> <flags>"},
        {"dictionary X\n    attr A 1 0 0x10000\n", "line 2: attr needs <name> <number> <type> <flags>"},
        {"dictionary X\n    value A b\n", "line 2: value needs <attribute> <value name> <number>"},
        {"dictionary X\n    other 1\n", "line 2: expected 'attr' or 'value' in a dictionary"},
        {"dictionary \\q\n", "line 1: dictionary needs a file name"},
    };
    for (const auto& [text, why] : cases) {
        std::map<std::string, DictionaryDef> files;
        std::string error;
        EXPECT_FALSE(LoadDictionaryText(text, &files, &error)) << text;
        EXPECT_EQ(error, why);
        // In most cases the block of X was already opened when the bad line came, yet nothing of
        // it may show here.
        EXPECT_TRUE(files.empty());
    }
}

TEST(DictFile, TheSampleHoldsAnImportDictionaryWithItsProductDictionary) {
    std::map<std::string, DictionaryDef> files;
    std::string error;
    ASSERT_TRUE(LoadDictionaryFile(RADSRV_SAMPLE_CONFIG, &files, &error)) << error;
    ASSERT_EQ(files.count("Legacy-NAS.DCI"), 1u);
    ASSERT_EQ(files.count("Legacy-NAS.dct"), 1u);
    EXPECT_EQ(files.count("Unpaired.dci"), 1u);
    EXPECT_EQ(files.count("Unpaired.dct"), 0u);
    for (const DictAttrDef& a : files.at("Legacy-NAS.DCI").attrs) {
        bool inProduct = false;
        // The pairing goes by attribute number, so the two files may name the same attribute
        // differently.
        for (const DictAttrDef& p : files.at("Legacy-NAS.dct").attrs) inProduct |= p.number == a.number;
        EXPECT_TRUE(inProduct) << a.name << " has its number in the product dictionary";
    }
}

TEST(DictFile, TheServiceFindsAFileNameIgnoringCase) {
    ServerSettings s;
    s.dictionary.files["Foreign.DCI"].attrs = {{"Pass", 2, 0, 1}};
    ReplyWriter w;
    // The handler is taken from the service's own table, so the entry for operation 2 is tested
    // along with it.
    for (size_t i = 0; i < kDictionaryServiceCount; ++i)
        if (kDictionaryServices[i].operation == 2)
            kDictionaryServices[i].answer(s, radsrv::testing::Req(5, 2, {radsrv::testing::T(6, "foreign.dci")}), w);
    EXPECT_EQ(w.HeaderStatus(), 0);
    std::vector<uint8_t> bytes = w.Finish();
    const WireRequest reply = ParseRequest(bytes.data(), bytes.size());
    ASSERT_NE(reply.Find(9), nullptr);
    EXPECT_EQ(reply.Find(9)->AsText(), "Pass");

    ReplyWriter unknown;
    // Only the extension differs from the file held. Case is ignored but the rest of the name must
    // match, so this one is unknown.
    for (size_t i = 0; i < kDictionaryServiceCount; ++i)
        if (kDictionaryServices[i].operation == 2)
            kDictionaryServices[i].answer(s, radsrv::testing::Req(5, 2, {radsrv::testing::T(6, "foreign.dct")}), unknown);
    EXPECT_EQ(unknown.HeaderStatus(), kDictUnknownFile);
}

}  // namespace
