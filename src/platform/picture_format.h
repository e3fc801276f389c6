#pragma once
// How the picture library keeps a picture: its pixels, compressed with LZ4, so that the
// library stays small and a picture is copied out faster than a PNG could be decoded.
//   8 bytes  the mark "KXIMG2\0\0"
//   4 × u32  width, height, pixel format (QImage::Format_RGB32 or _ARGB32), compressed length
//            (little endian)
//   then the compressed rows, 4 bytes a pixel, no padding between rows.
// Each picture is stored as "<name>.kxi" (drawn at 1×) and "<name>@2x.kxi" (drawn at twice the
// size, for screens with a device pixel ratio above 1).
#include <cstddef>

namespace Picture_Format {
inline constexpr char Mark[] = "KXIMG2";
inline constexpr std::size_t Mark_Size = 8;
inline constexpr std::size_t Header_Size = Mark_Size + 16;
inline constexpr int Max_Side = 8192;
inline constexpr char Extension[] = ".kxi";
inline constexpr char Double_Suffix[] = "@2x";
} // namespace Picture_Format
