// tavo keyframes -c CODEC FILE: the key-frame verdict of every packet of a file.
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "files.h"
#include "packets.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

// The codec names and media-type numbers listed at the end must be kept in step with kCodecs and
// has_rule().
const char kUsage[] =
    "usage: tavo keyframes -c CODEC [-i auto|annexb|packets] [--nal-length N] FILE\n"
    "Prints one line per packet of FILE: its number, offset and size in bytes, the\n"
    "verdict of tavo_is_vkeyfrm (1 key frame, 0 not), and for H.264 and HEVC the NAL\n"
    "unit types of the start codes it holds; then a summary. Lines of comment begin\n"
    "with '#'.\n"
    "\n"
    "FILE (\"-\" for standard input) is\n"
    "  annexb   a raw H.264 or HEVC byte stream, split at access units\n"
    "  packets  length-prefixed packets: a 32-bit little-endian length, then the bytes\n"
    "  auto     (the default) annexb for h264 and hevc when FILE begins with a start\n"
    "           code and --nal-length is not given, packets otherwise\n"
    "\n"
    "The library finds H.264 and HEVC NAL units by their start codes. Packets taken\n"
    "from MP4 or Matroska files hold NAL units behind their lengths instead:\n"
    "  --nal-length N  each NAL unit of a packet follows its length, a big-endian\n"
    "                  number of N bytes (1, 2 or 4; lengthSizeMinusOne + 1 of the\n"
    "                  avcC or hvcC record, 4 for most files); the units are put\n"
    "                  behind start codes before they are judged\n"
    "Without it, H.264 and HEVC packets without a single start code read as non-key,\n"
    "and a warning on stderr counts them.\n"
    "\n"
    "CODEC is one of\n"
    "  h264 (avc)  hevc (h265)  mpeg4  h263  wmv1  wmv2  div3 (msmpeg4v3)  huffyuv\n"
    "or a video FourCC (avc1, hev1, XVID, DIV3, ...), or a media-type number with a\n"
    "key-frame rule (102 to 106, 110, 111, 120, 122; 111 judges H.263 pictures).\n";

struct Codec {
  const char *name, *alias;
  int mt;
};
// Type 111 has no name here, although has_rule() accepts it, so it can be asked for by number.
const Codec kCodecs[] = {
    {"h264", "avc", 104},       {"hevc", "h265", 120},     {"mpeg4", nullptr, 102},
    {"h263", nullptr, 103},     {"wmv1", nullptr, 105},    {"wmv2", nullptr, 106},
    {"div3", "msmpeg4v3", 110}, {"huffyuv", nullptr, 122},
};

// The media types that tavo_is_vkeyfrm has a rule for; it answers 0 for any other.
bool has_rule(int mt) {
  for (int m : {102, 103, 104, 105, 106, 110, 111, 120, 122})
    if (m == mt) return true;
  return false;
}

// Tries a listed name first, then a number, then a FourCC. The order matters because the forms
// overlap: "h264" also has four characters, and four digits are taken as a number, not as a
// FourCC. Names are case-sensitive, so "H264" goes on to the FourCC lookup.
int media_type(const std::string &codec) {
  for (const Codec &c : kCodecs)
    if (codec == c.name || (c.alias && codec == c.alias)) return c.mt;
  int mt = 0;
  if (!codec.empty() && codec.find_first_not_of("0123456789") == std::string::npos) {
    // The range is only a first limit; has_rule() below narrows it to the nine types that can be
    // judged.
    mt = static_cast<int>(parse_int(codec, "-c", 100, 299));
  } else if (codec.size() == 4) {
    // The first character lands in the lowest byte: "avc1" becomes 0x31637661. The casts to
    // unsigned char stop characters above 127 from being sign-extended over the other bytes, and
    // the last one is widened to unsigned int so that shifting it by 24 cannot overflow int.
    const unsigned int fcc = static_cast<unsigned char>(codec[0]) |
                             static_cast<unsigned char>(codec[1]) << 8 |
                             static_cast<unsigned char>(codec[2]) << 16 |
                             static_cast<unsigned int>(static_cast<unsigned char>(codec[3])) << 24;
    mt = tavo_fcc2mt_vid(fcc);
    // 299 is treated as "no such FourCC". Testing it here gives a clearer message than the
    // missing-rule error below.
    if (mt == 299) fail_usage("unknown codec '%s'", codec.c_str());
  } else {
    fail_usage("unknown codec '%s'", codec.c_str());
  }
  if (!has_rule(mt))
    fail_usage("codec '%s' (media type %d) has no key-frame rule", codec.c_str(), mt);
  return mt;
}

}  // namespace
}  // namespace tavo::tool

int cmd_keyframes(int argc, char **argv) {
  using namespace tavo::tool;
  std::string codec, input = "auto", nal_length_text;
  bool have_codec = false, have_nal_length = false;
  std::vector<std::string> ops;
  // A false result ends the command with status 0, not as an error.
  if (!parse_args(argc, argv,
                  {{"-c", "--codec", &codec, &have_codec},
                   {"-i", "--input", &input, nullptr},
                   {nullptr, "--nal-length", &nal_length_text, &have_nal_length}},
                  kUsage, &ops))
    return 0;
  if (!have_codec) fail_usage("missing -c CODEC");
  expect_operands(ops, {"FILE"});
  const int mt = media_type(codec);
  const bool nal_codec = mt == 104 || mt == 120;
  // Contradictory options are refused here, before the file is read.
  if (input != "auto" && input != "annexb" && input != "packets")
    fail_usage("-i: '%s' is not auto, annexb or packets", input.c_str());
  if (input == "annexb" && !nal_codec)
    fail_usage("-i annexb needs an H.264 or HEVC codec, not '%s'", codec.c_str());
  int nal_length = 0;
  if (have_nal_length) {
    if (nal_length_text != "1" && nal_length_text != "2" && nal_length_text != "4")
      fail_usage("--nal-length: '%s' is not 1, 2 or 4", nal_length_text.c_str());
    // The text is known to be a single digit by now, so "4" gives 4. The value 0 is left to mean
    // that the option was not given.
    nal_length = nal_length_text[0] - '0';
    if (!nal_codec)
      fail_usage("--nal-length needs an H.264 or HEVC codec, not '%s'", codec.c_str());
    if (input == "annexb") fail_usage("--nal-length reads packets, not -i annexb");
  }

  const std::string &path = ops[0];
  const std::vector<uint8_t> data = read_file(path);
  // Codecs other than H.264 and HEVC also get kHevc here, but for them the value is never used:
  // both of its uses depend on nal_codec.
  const NalSyntax syntax = mt == 104 ? NalSyntax::kH264 : NalSyntax::kHevc;
  const bool annexb = input == "annexb" || (input == "auto" && nal_codec && !nal_length &&
                                            starts_with_start_code(data.data(), data.size()));
  // Each span is an offset and a size within 'data', not a copy, so 'data' must stay alive and
  // unchanged until the last packet is printed.
  std::vector<Span> packets;
  if (annexb) {
    packets = split_access_units(data.data(), data.size(), syntax);
  } else {
    std::string error;
    if (!split_length_prefixed(data.data(), data.size(), &packets, &error)) {
      fail("%s: not a file of length-prefixed packets%s: %s", path.c_str(),
           nal_codec && !nal_length ? " nor an Annex B stream" : "", error.c_str());
    }
  }

  // tavo_is_vkeyfrm() is given the size as an int. Checking every packet here makes the later cast
  // lossless and reports the error before any line is printed.
  for (size_t i = 0; i < packets.size(); i++)
    if (packets[i].size > INT_MAX) fail("%s: packet %zu is larger than 2 GiB", path.c_str(), i);

  // The bytes that the library judges: the packet itself, or its NAL units behind
  // start codes. All are converted before any output, so that a broken packet leaves
  // nothing but the error.
  std::vector<std::vector<uint8_t>> converted(nal_length ? packets.size() : 0);
  // Without --nal-length 'converted' is empty and this loop does nothing.
  for (size_t i = 0; i < converted.size(); i++) {
    std::string error;
    // A span starts after its 4-byte packet length, so the message subtracts 4 to name the place
    // where the record begins: the first packet's bytes are at offset 4, and it is reported at 0.
    // This holds because --nal-length rules out Annex B input.
    if (!nal_lengths_to_start_codes(data.data() + packets[i].offset, packets[i].size, nal_length,
                                    &converted[i], &error))
      fail("%s: packet %zu at offset %zu: %s (--nal-length %d)", path.c_str(), i,
           packets[i].offset - 4, error.c_str(), nal_length);
    // The size is checked again because conversion can make a packet grow, as a start code is
    // longer than a 1-byte or 2-byte length.
    if (converted[i].size() > INT_MAX)
      fail("%s: packet %zu is larger than 2 GiB with start codes", path.c_str(), i);
  }

  printf("# %s, media type %d, %s", codec.c_str(), mt,
         annexb ? "Annex B access units" : "length-prefixed packets");
  if (nal_length) printf(" of NAL units behind %d-byte lengths", nal_length);
  printf("\n# packet     offset     size key%s\n", nal_codec ? " nal_unit_types" : "");
  long keys = 0;
  size_t without_start_code = 0;
  for (size_t i = 0; i < packets.size(); i++) {
    const Span &p = packets[i];
    const uint8_t *bytes = nal_length ? converted[i].data() : data.data() + p.offset;
    const size_t size = nal_length ? converted[i].size() : p.size;
    // The verdict is 1 or 0, so adding it up counts the key frames.
    const int key = tavo_is_vkeyfrm(mt, bytes, static_cast<int>(size));
    keys += key;
    // Offset and size describe the packet as it lies in the file, even when the bytes judged are
    // the converted ones and their number differs.
    printf("%8zu %10zu %8zu %3d", i, p.offset, p.size, key);
    if (nal_codec) {
      const std::vector<int> types = nal_unit_types(bytes, size, syntax);
      std::string list;
      // Types are joined by commas, as in "7,8,5"; a packet without any shows "-", so the column
      // is never blank.
      for (int t : types) list += (list.empty() ? "" : ",") + std::to_string(t);
      printf(" %s", list.empty() ? "-" : list.c_str());
      if (types.empty() && !nal_length) without_start_code++;
    }
    putchar('\n');
  }
  printf("# %zu packets, %ld key frames\n", packets.size(), keys);
  // Output is buffered, so a full disk may show up only at the flush, and ferror() also catches a
  // write that failed earlier. Without this test a cut-off listing would end with status 0.
  // Flushing first also puts the listing ahead of the warning when both streams go to the same
  // place.
  if (fflush(stdout) != 0 || ferror(stdout)) fail("standard output: %s", strerror(errno));
  // This is a warning only: the exit status stays 0. With --nal-length the count stays at zero, so
  // nothing is printed.
  if (without_start_code)
    fprintf(stderr,
            "tavo keyframes: warning: %zu of %zu packets hold no start code, so they read as "
            "non-key; for NAL units behind their lengths (MP4, Matroska) give --nal-length\n",
            without_start_code, packets.size());
  return 0;
}
