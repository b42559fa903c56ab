// The import and export logs byte for byte: runs appended with their
// separator, heading and summary, the counts of the scan and the import
// pass, counted and uncounted lines, and a log that is not open.
#include "shared/transferlog.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/transfer_fixture.h"

namespace {

const std::string kHyphens(80, '-');

TEST(TransferLog, TwoExportsLeaveTwoRunsEachWithItsSeparator) {
    ScratchDirectory dir("transferlog-two");
    ASSERT_EQ(TransferLogOpen(kTransferLogExport, "C:\\out\\one.rif"), 0);
    TransferLogPrintf(kTransferLogExport, 0, "Error: Unable to write to file\n");
    TransferLogClose(kTransferLogExport);
    ASSERT_EQ(TransferLogOpen(kTransferLogExport, "C:\\out\\two.rif"), 0);
    TransferLogClose(kTransferLogExport);

    EXPECT_EQ(ReadWholeFile(dir.File("export.log")),
              kHyphens + "\r\r\n"
              "Exporting data to file 'C:\\out\\one.rif'\r\r\n"
              "Error: Unable to write to file\r\n"
              "1 Export Errors logged\r\r\n"
              "\r\r\n"
              "\r\r\n" +
              kHyphens + "\r\r\n"
              "Exporting data to file 'C:\\out\\two.rif'\r\r\n"
              "0 Export Errors logged\r\r\n"
              "\r\r\n"
              "\r\r\n");
    EXPECT_EQ(ReadWholeFile(dir.File("import.log")), "<missing>");
}

TEST(TransferLog, ScanSummaryCountsTheScanAndTheFinalOneTheImportPass) {
    ScratchDirectory dir("transferlog-scan");
    ASSERT_EQ(TransferLogOpen(kTransferLogImport, "users.rif"), 0);
    TransferLogPrintf(kTransferLogImport, 1, "\r\n>>> Scanning input file <<<\r\n");
    TransferLogPrintf(kTransferLogImport, 0, "Syntax Error: Line No. %d  Property = '%s' \r\n", 4, "Class");
    TransferLogPrintf(kTransferLogImport, 0, "Syntax Error: Line No. %d  Property = '%s' \r\n", 9, "Port");
    EXPECT_EQ(TransferLogCount(kTransferLogImport), 2);
    TransferLogSummary(kTransferLogImport);
    EXPECT_EQ(TransferLogCount(kTransferLogImport), 0);
    TransferLogPrintf(kTransferLogImport, 1, "\r\n>>> Importing selected objects into database <<<\r\n");
    TransferLogClose(kTransferLogImport);

    EXPECT_EQ(ReadWholeFile(dir.File("import.log")),
              kHyphens + "\r\r\n"
              "Importing data from file 'users.rif'\r\r\n"
              "\r\r\n>>> Scanning input file <<<\r\r\n"
              "Syntax Error: Line No. 4  Property = 'Class' \r\r\n"
              "Syntax Error: Line No. 9  Property = 'Port' \r\r\n"
              "2 Import Errors logged\r\r\n"
              "\r\r\n"
              "\r\r\n>>> Importing selected objects into database <<<\r\r\n"
              "0 Import Errors logged\r\r\n"
              "\r\r\n"
              "\r\r\n");
}

TEST(TransferLog, WarningLinesCountAndUncountedLinesDoNot) {
    ScratchDirectory dir("transferlog-warning");
    ASSERT_EQ(TransferLogOpen(kTransferLogImport, "u.txt"), 0);
    TransferLogPrintf(kTransferLogImport, 0, "Warning: record without check items\r\n");
    TransferLogPrintf(kTransferLogImport, 1, "*** Note : banner ***\r\n");
    EXPECT_EQ(TransferLogCount(kTransferLogImport), 1);
    TransferLogStream(kTransferLogImport, 1);
    EXPECT_EQ(TransferLogCount(kTransferLogImport), 1);
    EXPECT_NE(TransferLogStream(kTransferLogImport, 0), nullptr);
    EXPECT_EQ(TransferLogCount(kTransferLogImport), 2) << "handing out the stream counts one line";
    TransferLogClose(kTransferLogImport);
    const std::string log = ReadWholeFile(dir.File("import.log"));
    EXPECT_NE(log.find("Warning: record without check items\r\r\n*** Note : banner ***\r\r\n2 Import Errors logged"),
              std::string::npos)
        << log;
}

TEST(TransferLog, LogsThatAreNotOpenTakeNothingAndCrashNothing) {
    ScratchDirectory dir("transferlog-closed");
    TransferLogPrintf(kTransferLogExport, 0, "Error: Unable to write to file\n");
    EXPECT_EQ(TransferLogCount(kTransferLogExport), 0);
    EXPECT_EQ(TransferLogStream(kTransferLogExport, 1), nullptr);
    TransferLogSummary(kTransferLogExport);
    TransferLogClose(kTransferLogExport);
    EXPECT_EQ(ReadWholeFile(dir.File("export.log")), "<missing>");

    EXPECT_EQ(TransferLogOpen(3, "x"), -1);
    EXPECT_EQ(TransferLogOpen(0, "x"), -1);
    EXPECT_EQ(TransferLogStream(3, 0), nullptr);
    TransferLogPrintf(0, 0, "nothing\n");
}

TEST(TransferLog, AnOpenThatFailsReportsIt) {
    ScratchDirectory dir("transferlog-fail");
    std::filesystem::create_directory(dir.File("export.log"));  // a folder where the file would go
    EXPECT_EQ(TransferLogOpen(kTransferLogExport, "x.rif"), -1);
    TransferLogPrintf(kTransferLogExport, 0, "Error: nowhere\n");
    EXPECT_EQ(TransferLogCount(kTransferLogExport), 0);
}

TEST(TransferLog, AVeryLongLineIsCutNotOverrun) {
    ScratchDirectory dir("transferlog-long");
    ASSERT_EQ(TransferLogOpen(kTransferLogExport, "x.rif"), 0);
    const std::string name(5000, 'N');
    TransferLogPrintf(kTransferLogExport, 0, "Error: %s\n", name.c_str());
    TransferLogClose(kTransferLogExport);
    const std::string log = ReadWholeFile(dir.File("export.log"));
    const std::string expected = "Error: " + std::string(2047 - 7, 'N') + "1 Export Errors logged";
    EXPECT_NE(log.find(expected), std::string::npos);
}

}  // namespace
