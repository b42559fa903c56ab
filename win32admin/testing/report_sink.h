// A report writer whose pieces go to memory, for the tests of the writer
// and of the section bodies: the bytes, the number of writes, and writes
// that fail from a chosen one on.
#pragma once
#include <string>

#include "report/rtf_writer.h"
#include "testing/report_texts.h"

struct ReportMemorySink {
    std::string bytes;
    int writes = 0;
    int failFrom = -1;  // the write (0-based) from which every write fails; -1 none

    static bool Write(void* self, const char* data, size_t length) {
        auto* sink = static_cast<ReportMemorySink*>(self);
        const bool fail = sink->failFrom >= 0 && sink->writes >= sink->failFrom;
        ++sink->writes;
        if (fail) return false;
        sink->bytes.append(data, length);
        return true;
    }

    // A writer at the start of a report, with the texts of lookup.
    ReportWriter Writer(ReportTextLookup lookup = ReportTestText) {
        ReportWriter writer{};
        writer.text = lookup;
        writer.sink = {this, Write};
        ReportWriterReset(&writer);
        return writer;
    }
};
