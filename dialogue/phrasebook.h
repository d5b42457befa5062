// The constant texts of a dialogue, encoded once for the terminal: a program's phrases derive
// from this and build each of their texts with Say.
#pragma once

#include <string>
#include <string_view>

#include "codec/codec.h"
#include "dialogue/row.h"

namespace dialogue {

struct Phrasebook {
  explicit Phrasebook(const codec::Codec& c) : codec(c) {}

  // The terminal encoding of a CP866 text.
  std::string Say(std::string_view cp866) const { return codec::Encode(codec, cp866); }
  // The terminal encoding of the row that lay lays out.
  template <class Lay>
  std::string SayRow(Lay lay) const {
    RowRoom room;
    Row row(room);
    lay(row);
    return Say(row.view());
  }

  const codec::Codec& codec;
};

}  // namespace dialogue
