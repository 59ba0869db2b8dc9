/* The scanner of hypothesis and observation files. Longest match; on equal
   length the earlier rule wins, so "not" and "non" (in any case) are the
   negation while "nothing" is an identifier. There are no variables: every
   identifier, quoted string and digit group joined by an underscore ("12_34") is
   a constant. Strong negation does not exist here: a "-" is a stray character. */

%{
#include <climits>
#include <string>

// Each read fills the free part of the buffer, which doubles as needed, so a long
// token (a quoted string) costs linear time.
#define YY_READ_BUF_SIZE INT_MAX
#define YY_INPUT(buffer, result, size) (result) = readScannerInput(yyin, (buffer), size_t(size))
#define YY_DECL int diagnosisLex()

#include "core/option_cells.h"
#include "frontends/diagnosis/diagnosis.tab.hpp"
#include "frontends/diagnosis/diagnosis_scanner.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/scanner_input.h"

namespace {

int tokenWithText(int kind) {
    diagnosisYylval.text = new std::string(yytext, yyleng);
    return kind;
}

}  // namespace
%}

%option prefix="diagnosisYy"
%option noyywrap nounput noinput 8bit

%%

\n|\r\n             { ++lineNumber; }
","                 { return DIAGNOSIS_COMMA; }
"."                 { return DIAGNOSIS_PERIOD; }
"("                 { return DIAGNOSIS_LPAREN; }
")"                 { return DIAGNOSIS_RPAREN; }
"["                 { return DIAGNOSIS_LBRACKET; }
"]"                 { return DIAGNOSIS_RBRACKET; }
[nN][oO][tT]        { return DIAGNOSIS_NEGATION; }
[nN][oO][nN]        { return DIAGNOSIS_NEGATION; }
[A-Za-z][A-Za-z0-9_]*   { return tokenWithText(DIAGNOSIS_IDENTIFIER); }
\"[^\"\0]*\"        { return tokenWithText(DIAGNOSIS_IDENTIFIER); /* newlines inside are not counted */ }
[0-9]+_[0-9]+       { return tokenWithText(DIAGNOSIS_IDENTIFIER); }
[0-9]+              {
                        if (yyleng <= 9) return tokenWithText(DIAGNOSIS_NUMBER);
                        reportParseError(std::string(parse_messages::kNumberTooLongPrefix) + yytext +
                                         parse_messages::kNumberTooLongSuffix);
                        return DIAGNOSIS_OVERLONG_NUMBER;
                    }
"%".*               { /* comment */ }
[ \t]+              { /* blanks */ }
.                   {
                        // Counted: skipping the character would read another problem than the one written.
                        reportParseError(std::string(parse_messages::kUnknownCharacterPrefix) +
                                         std::string(yytext, 1) + ")");
                    }

%%

DiagnosisScannerBuffer::DiagnosisScannerBuffer(FILE* file) : buffer_(yy_create_buffer(file, YY_BUF_SIZE)) {
    yy_switch_to_buffer(static_cast<YY_BUFFER_STATE>(buffer_));
    BEGIN(INITIAL);
}

DiagnosisScannerBuffer::~DiagnosisScannerBuffer() { yy_delete_buffer(static_cast<YY_BUFFER_STATE>(buffer_)); }
