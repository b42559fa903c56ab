// The type spec of a template parameter, "/len.scale tag&": its length,
// scale, tag (looked up with case) and nullable mark. Shared by the template
// parser and the authentication module's result columns.
#pragma once

struct TypeSpec {
    int sqlType = 0;   // ODBC SQL type of the tag
    int length = -1;   // -1 when not given
    int scale = 0;
    int nullable = 0;  // 1 when the tag is followed by '&'
};

// True for the characters that end a parameter name or a type tag.
bool IsNameDelimiter(char c);

// Parses a spec that starts right after the '/' at text; *end receives the
// first character after the type spec. False for an unknown tag, a tag that needs
// a length when none was written, or a length that is not an int.
bool ParseTypeSpec(const char* text, const char** end, TypeSpec* spec);
