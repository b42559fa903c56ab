// Filling the report's templates: a printf-style formatter whose result
// grows to the whole text (escaped reject messages reach 2,048 characters,
// past any fixed buffer), and the raw write of a filled template. Portable.
#pragma once
#include <cstdarg>
#include <string>

#include "report/rtf_writer.h"

// The whole formatted text, however long; "" for a NULL format. Numbers
// for "%lu" must be passed as unsigned long.
std::string ReportFormat(const char* format, ...);
std::string ReportFormatV(const char* format, va_list args);

// Template templateId filled with the arguments and written raw: the
// template holds its own RTF formatting. Texts for its "%s" must already
// be escaped. ReportWriteParagraph's result.
int ReportWriteTemplate(ReportWriter* writer, u16 templateId, ...);
