// A minimal PNG writer for screenshots: 8-bit RGB, stored (uncompressed)
// deflate blocks. Portable.
#pragma once

// Writes width x height pixels given as top-down rows of 32-bit BGRA
// values (as a GDI DIB section holds them). False when the file cannot be
// written.
bool WritePngBgra(const char* path, const unsigned char* pixels, int width, int height);
