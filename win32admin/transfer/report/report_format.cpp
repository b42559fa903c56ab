// Filling the report's templates (see report_format.h).
#include "report/report_format.h"

#include <cstdio>

#pragma GCC diagnostic ignored "-Wformat-nonliteral"

// Formats printf-style text into a string sized to fit, and writes filled templates through it.
// The arguments are walked twice, once to measure and once to fill, so the measuring pass uses up
// a copy and leaves args for the second.
std::string ReportFormatV(const char* format, va_list args) {
    if (!format) return std::string();
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return std::string();
    // The extra byte holds vsnprintf's terminating zero: a 3,002-character result needs 3,003
    // bytes, then the resize drops the zero.
    std::string out(size_t(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(length));
    return out;
}

std::string ReportFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = ReportFormatV(format, args);
    va_end(args);
    return out;
}

int ReportWriteTemplate(ReportWriter* writer, u16 templateId, ...) {
    if (!writer || !writer->text) return 0;
    va_list args;
    va_start(args, templateId);
    std::string line = ReportFormatV(writer->text(templateId), args);
    va_end(args);
    return ReportWriteParagraph(writer, line.c_str(), 0, 0);
}
