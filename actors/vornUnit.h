#pragma once

#include "platform/StringList.h"

#include <cstdint>
#include <string>

class TCanvas;
class TImageList;

// One actor of the stage: a position, a sprite frame, a bubble and its own
// looping script with a program counter.
class Tbob {
  public:
    int32_t x = -32;
    int32_t y = -32;
    int32_t pict = 0;
    std::string text;
    int32_t bubble = 0; // 0 speech ("say"), 1 thought ("think")
    TStringList script;
    int32_t pc = 0;

    // Performs the next line of the script and advances pc. A failure leaves
    // pc on the failing line.
    void tick();
    // Carries out one script line.
    void perform(const std::string& line);
    void setx(int32_t value) { x = value; }
    void sety(int32_t value) { y = value; }

    // Draws the frame on its white tile and, with a text, the bubble.
    void paint(TCanvas& canvas, const TImageList& sprites) const;

  private:
    void appendMove(const char* keyword, int32_t coordinate);
};
