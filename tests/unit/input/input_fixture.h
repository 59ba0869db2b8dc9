// A fresh program state for parser tests, and helpers that parse text and show
// what was stored. The names tables only grow, so tests keep every predicate's
// arity the same across the whole binary.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/text_forms.h"
#include "../support/parsed_program_reset.h"

class InputTest : public testing::Test {
  protected:
    void SetUp() override {
        // The built-ins come first in every run (see support/fresh_ground_program.cpp).
        ASSERT_EQ(PredicateNames.find("==").first, 0u);
        resetParsedProgram();
        frontend = 0;
        verbose = 0;
        queryIsGround = rulesAreGround = constraintsAreGround = weakConstraintsAreGround = 1;
        internalParserInvocation = 1;
    }

    // Parses `text` through the internal entry; returns what was written on
    // standard error.
    static std::string parse(const std::string& text) {
        std::ostringstream stream;
        stream << text;
        testing::internal::CaptureStderr();
        parseInternal(stream);
        return testing::internal::GetCapturedStderr();
    }

    template <class T>
    static std::string text(const T& element) {
        std::ostringstream out;
        out << element;
        return out.str();
    }

    template <class CONTAINER>
    static std::string lines(const CONTAINER& elements) {
        std::ostringstream out;
        for (const auto& element : elements) out << element << "\n";
        return out.str();
    }

    static std::string facts(const VATOMSET& set) {
        std::ostringstream out;
        for (const ATOMSET& atoms : set) {
            for (const ATOM& atom : atoms) out << atom << " ";
        }
        return out.str();
    }
};
