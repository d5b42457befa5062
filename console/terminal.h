// The terminal as one dialogue sees it: buffered input and output and the screen clear.
#pragma once

#include <string_view>

#include "codec/codec.h"
#include "console/byte_stream.h"
#include "console/input.h"
#include "console/output.h"

namespace console {

// Blanks the screen and puts the cursor at its top left corner, on a terminal that takes the VT
// sequences; a console that does not is given the same clear through its own calls.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

// The language of the program's own messages (the diagnostic lines, the usage and the help); the
// dialogue speaks Russian whatever it is.
enum class Language { kEnglish, kRussian };

class Terminal {
 public:
  // errors: where a diagnostic line goes, in the encoding of sink; clears_screen: whether output
  // goes to a screen; on a pipe or a file a clear writes nothing, so a scripted session yields
  // plain text.
  Terminal(ByteSource& source, ByteSink& sink, ByteSink& errors, codec::Codec& codec,
           bool clears_screen, Language language = Language::kEnglish)
      : Terminal(source, sink, errors, codec, codec, clears_screen, language) {}
  // The same with an encoding for each end: input_codec decodes what source gives and
  // output_codec encodes what sink and errors take.
  Terminal(ByteSource& source, ByteSink& sink, ByteSink& errors, codec::Codec& input_codec,
           const codec::Codec& output_codec, bool clears_screen,
           Language language = Language::kEnglish)
      : out(sink, output_codec),
        in(source, input_codec, out),
        errors(errors),
        language(language),
        clears_screen_(clears_screen) {}

  // Blanks the screen and puts the cursor at its top left corner.
  void Clear() {
    if (clears_screen_) out.WriteEncoded(kClearScreen);
  }

  Output out;
  Input in;
  ByteSink& errors;
  const Language language;

 private:
  bool clears_screen_;
};

}  // namespace console
