/* tavo: media types, key-frame detection, string scanning and URIs. */
#ifndef TAVO_UTIL_H
#define TAVO_UTIL_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- FourCC to media type ----------------------------------------------------
 * A FourCC holds its first character in the lowest byte (a little-endian load of
 * the four bytes as they stand in a file); audio format tags of wave headers are
 * small numbers in the same argument. Matching is exact and case-sensitive. The
 * sample-entry names of MP4 files, avc1 and avc3 for H.264 and hvc1 and hev1 for
 * HEVC, and their upper-case forms give the video codes 104 and 120.
 *
 * Media-type codes by family, with the code each family gives for a value it does
 * not know:  video 100-299 (299), audio 300-499 (499), DRM schemes 1100-1299
 * (1299), subtitles 3000-3199 (3199). */

TAVO_API int tavo_fcc2mt_aud(unsigned int value);
TAVO_API int tavo_fcc2mt_vid(unsigned int value);
TAVO_API int tavo_fcc2mt_sub(unsigned int value);
TAVO_API int tavo_fcc2mt_drm(unsigned int value);

/* The code of the first family that knows 'value', asked in the order audio,
 * video, subtitles, DRM; 0 when none does. "DIVX" therefore gives the video code
 * 102; its DRM code 1100 comes from tavo_fcc2mt_drm alone. */
TAVO_API int tavo_fcc2mt(unsigned int value);

/* ---- Key frames --------------------------------------------------------------
 * 1 when the compressed video frame data[0..len) is a key frame of media type 'mt'
 * (a code of tavo_fcc2mt_vid), 0 for any other frame, for data too short to tell
 * and for a type without a rule. Reads nothing at or beyond data + len.
 *   104 H.264   the first IDR (5) or non-IDR (1) slice NAL unit decides; other
 *               NAL units before it are passed over
 *   120 HEVC    the first VCL NAL unit (types 0-31) decides: 1 for IDR (19, 20),
 *               0 for the others (CRA and BLA included); parameter sets, delimiters
 *               and SEI before it are passed over
 *   102 MPEG-4  the first video object plane or short-header picture decides (a
 *               short header announcing an extended picture type is passed over)
 *   103, 111    the first H.263 picture start code, baseline or extended type
 *   105, 110    the top two bits of the first byte are 00
 *   106         the top bit of the first byte is 0
 *   122         every frame, whatever the data
 * Start codes need 4 bytes (104, 120), 5 (102) or 7 (103, 111) from their first
 * zero byte to lie within the data. */
TAVO_API int tavo_is_vkeyfrm(int mt, const unsigned char *data, int len);

/* ---- String scanning ---------------------------------------------------------
 * Texts are zero-terminated; white space is exactly tab, line feed, carriage return
 * and blank. Every position returned points into the text, which is never
 * modified. */

/* The first byte that is not white space; null for a null, empty or all-white text. */
TAVO_API char *tavo_str_move_to_validw(const char *text);
/* As tavo_str_move_to_validw for a text that is not null. */
TAVO_API char *tavo_str_move_to_nextw(const char *text);
/* The last byte of the first word (leading white space skipped), also when the word
 * runs to the end of the text; null when the text holds no word. */
TAVO_API char *tavo_str_move_to_eow(const char *text);
/* The last byte of the first line break (a line feed, the line feed of CR LF, or a
 * lone carriage return) when at least one byte follows it; null otherwise. */
TAVO_API char *tavo_str_move_to_nextl(const char *text);

/* The splits set *len and, where 'next' is not null, *next: the byte after the
 * delimiter, or null when nothing follows it. Each first sets *len to 0 and *next
 * to null, and returns -1 for an empty text and for a first piece longer than
 * INT_MAX bytes, which *len cannot count (*len stays 0, *next null). */

/* Splits at the first 'tok', line feed or carriage return: *len counts the bytes
 * before it (the whole text when there is none). Returns 0 for any text that is not
 * empty, unless that count exceeds INT_MAX. A 'tok' of 0 matches nothing but the
 * line breaks. */
TAVO_API int tavo_str_parse_by_ctok(const char *text, char tok, int *len, char **next);

/* Splits at the first occurrence of the text 'tok' or the first line feed or
 * carriage return, whichever comes first. Returns 0 when either was found, -1 (with
 * *len 0) when neither was. */
TAVO_API int tavo_str_parse_by_stok(const char *text, const char *tok, int *len, char **next);

/* The first line: *len counts the bytes before its line feed or CR LF and *next is
 * the start of the following line. Returns 0 for a complete line; -1 for a text
 * without a line break (*len is then the text length, the whole of a last line) and
 * for a lone carriage return (*len 0). */
TAVO_API int tavo_str_parse_one_line(const char *text, int *len, char **next);

/* Splits  scheme "://" host [":" port] ["/" path]  after leading white space. The
 * URI ends at the first line break (LF, CR LF or a lone CR); *next (where 'next' is
 * not null) becomes the start of the following line, or null when nothing follows.
 * Each buffer receives its part, zero-terminated, and is first set to the empty
 * string. A ":" is the port's delimiter only before the first "/"; the port stays
 * text. The path is the rest of the line after the "/" that ends host or port, with
 * a "/" put in front unless it begins with one (xs://h//x gives "/x"), and empty when
 * that rest is; without a host it is the rest of the line as it stands
 * (file:///tmp/a gives "/tmp/a"). Returns 0, or -1 when the line holds no
 * "://", nothing after it, or a ":" that no port follows; the parts found before a
 * -1 keep their values. Texts and parts of any length are split, also beyond
 * INT_MAX bytes. Room needed: strlen(text) + 1 bytes for each of scheme, host and
 * port, one more for path. */
TAVO_API int tavo_str_parse_uri(const char *text, char *scheme, char *host, char *port, char *path,
                                char **next);

/* Reserved; reads nothing and returns 0. */
TAVO_API int tavo_str_get_one_az09(void);

/* Copies 'text' to 'out' with every blank written as "%20" (nothing else is
 * escaped) and a terminating zero; returns the bytes written before the zero.
 * A result longer than INT_MAX bytes, which the int cannot count, is refused: -1,
 * and 'out' gets the empty string and nothing more. 'out' needs
 * 3 * strlen(text) + 1 bytes. */
TAVO_API int tavo_str_conv_a2uri(const char *text, char *out);

/* Copies 'text' to 'out' with every "%" and the two bytes after it written as the
 * byte they spell in hexadecimal (either case; any other byte counts as 0) and a
 * terminating zero; returns the bytes written before the zero, which may include
 * zero bytes. A "%" with fewer than two bytes after it takes the missing digits as
 * 0 and ends the text. A result longer than INT_MAX bytes is refused: -1, and 'out'
 * gets the empty string and nothing more. 'out' needs strlen(text) + 1 bytes. */
TAVO_API int tavo_str_conv_uri2a(const char *text, char *out);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_UTIL_H */
