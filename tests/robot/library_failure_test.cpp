// Why the hardware library failed: the optional rbGetLastErrorText as a
// library hands its text out, and as the program reads it, whatever the
// library does with the buffer.
#include "contract/failure_text.h"
#include "robot/library_failure.h"
#include "tests/support/recording_library.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(CopyFailureText, FillsWhatTheBufferHoldsInWholeCharactersAndGivesTheWholeLength) {
    const std::string text = "Ger\xC3\xA4t fehlt"; // "Gerät fehlt", ä in two bytes
    const struct {
        int32_t size;
        const char* copied;
    } cases[] = {
        {100, "Ger\xC3\xA4t fehlt"},
        {13, "Ger\xC3\xA4t fehlt"}, // the text and its NUL, exactly
        {12, "Ger\xC3\xA4t fehl"},
        {6, "Ger\xC3\xA4"},
        {5, "Ger"}, // not half of the ä
        {4, "Ger"},
        {1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<char> buffer(static_cast<size_t>(c.size) + 8, '#');
        EXPECT_EQ(kelvio40::copyFailureText(text, buffer.data(), c.size), 12);
        EXPECT_STREQ(buffer.data(), c.copied);
        // Nothing written past the size given.
        for (size_t i = static_cast<size_t>(c.size); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '#') << i;
    }
    char untouched = '#';
    EXPECT_EQ(kelvio40::copyFailureText(text, &untouched, 0), 12);
    EXPECT_EQ(kelvio40::copyFailureText(text, &untouched, -7), 12);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(kelvio40::copyFailureText(text, nullptr, 100), 12);
    EXPECT_EQ(kelvio40::copyFailureText("", &untouched, 1), 0);
    EXPECT_EQ(untouched, '\0');
}

// The library the program reads from: one text, handed out as a well-made
// library does, or in one of the ways a careless one might.
enum class Manner { Proper, NoNul, NegativeLength };

class TextLibrary : public RecordingLibrary {
public:
    std::string text;
    Manner manner = Manner::Proper;
    int32_t textCalls = 0;

    int32_t rbGetLastErrorText(char* buffer, int32_t size) override {
        ++textCalls;
        switch (manner) {
        case Manner::Proper:
            return kelvio40::copyFailureText(text, buffer, size);
        case Manner::NoNul:
            std::memset(buffer, 'x', static_cast<size_t>(size));
            return size;
        case Manner::NegativeLength:
            kelvio40::copyFailureText(text, buffer, size);
            return -5;
        }
        return 0;
    }
};

TEST(LibraryFailureText, TheLibrarysOwnWordsWholeTrimmedAndBounded) {
    const struct {
        const char* label;
        std::string text;
        Manner manner;
        std::string read;
    } cases[] = {
        {"short", "COM1 (/dev/ttyS0): no interface answers", Manner::Proper,
         "COM1 (/dev/ttyS0): no interface answers"},
        {"line end", "  no such device\n", Manner::Proper, "no such device"},
        {"longer than a first try", std::string(2000, 'a'), Manner::Proper, std::string(2000, 'a')},
        {"huge, cut", std::string(100000, 'b'), Manner::Proper, std::string(16383, 'b')},
        {"nothing failed", "", Manner::Proper, ""},
        {"no NUL", "", Manner::NoNul, std::string(512, 'x')},
        {"negative length", "in use by another program", Manner::NegativeLength,
         "in use by another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TextLibrary library;
        library.text = c.text;
        library.manner = c.manner;
        EXPECT_EQ(libraryFailureText(library), c.read);
    }
}

TEST(LibraryFailureText, WhatIsMissingComesFirstAndALibraryWithoutTheTextSaysNothing) {
    TextLibrary incomplete;
    incomplete.setMissing("symbols rbGetInputs in /x/libkelvio40.so");
    EXPECT_EQ(libraryFailureText(incomplete),
              "Hardware library not usable, missing: symbols rbGetInputs in /x/libkelvio40.so");
    EXPECT_EQ(incomplete.textCalls, 0);

    RecordingLibrary withoutText;
    EXPECT_EQ(libraryFailureText(withoutText), "");
}

} // namespace
