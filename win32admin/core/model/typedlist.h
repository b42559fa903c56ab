// Typed-name lists: list boxes that show names of different kinds together,
// each item the name (OEM bytes, as stored), a TAB and one letter, drawn as
// the name and, in a column at the right, a caption in parentheses that the
// letter chooses. The letter table (shared with the import and export), the
// captions and the layout of one item. Portable; drawing is typedlistdraw.h.
#pragma once
#include "base/types.h"

// One class whose names typed-name lists show, and its letter.
struct TypedNameLetter {
    const char* className;  // NULL ends a table
    char letter;
};

// The user classes (E, K-Q, T-X) in table order and the pool classes (R, S),
// each ended by a NULL class; TypedNameLetterTable holds the two in order.
extern const TypedNameLetter TypedNameUserLetters[14];
extern const TypedNameLetter TypedNamePoolLetters[3];
extern const TypedNameLetter* const TypedNameLetterTable[2];

// The letter of className, looked up in both tables without regard to case;
// 0 when the class has none.
char TypedNameFindLetter(const char* className);

// The string id of a letter's caption: A, C "User"; B, D and every letter
// not listed "Group"; E, K-Q and R-X their own.
u16 TypedNameCaptionId(char letter);

// R and S: the pools, whose caption column is as wide as the wider pool
// caption only.
bool TypedNameIsPoolLetter(char letter);

// The caption as drawn: " (" caption ")"; cut to fit size bytes.
void TypedNameFormatCaption(char* textOut, u32 size, const char* caption);

// The widths (pixels, in the list's font) of the widest drawn caption of
// the letters A-X except R and S, and of the wider of the two pool captions.
struct TypedColumnWidths {
    i32 other;
    i32 pool;
};

// Where one item's parts go.
struct TypedItemLayout {
    bool draw;        // false for a text shorter than 2 characters: nothing at all
    u32 nameLength;   // characters of the name: the whole text without a caption
    i32 nameLeft;     // the rectangle's left edge, at least 2
    bool hasCaption;  // the second-to-last character is a TAB
    char letter;
    u16 captionId;
    i32 columnLeft;  // the caption column ends at the right edge
};

// The layout of text (length characters) in an item from left to right.
TypedItemLayout TypedListLayoutItem(const char* text, u32 length, i32 left, i32 right, const TypedColumnWidths& widths);
