/* The scanner of the main input language. Longest match; on equal length the
   earlier rule wins, so keywords are plain prefixes: "nota" and "vx" are
   identifiers, "not(" is NOT followed by "(". The database directives are the
   only statements that end at a line end: their keyword, at the start of a
   line, switches to DIRECTIVE, where a newline is the token EOL. */

%{
#include <charconv>
#include <climits>
#include <string>

// Each read fills the free part of the buffer. The scanner rescans a token that
// runs past the buffer's end after every read; with reads of a fixed size a
// token of n characters (a long comment, string or identifier) costs n * n / size,
// while filling the buffer, which doubles as needed, keeps it linear.
#define YY_READ_BUF_SIZE INT_MAX
#define YY_INPUT(buffer, result, size) (result) = readScannerInput(yyin, (buffer), size_t(size))

#include "core/option_cells.h"
#include "input/main.tab.hpp"
#include "input/main_scanner.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/recycled_values.h"
#include "input/scanner_input.h"

namespace {

int tokenWithText(int kind) {
    yylval.text = recycledTexts().take();
    yylval.text->assign(yytext, yyleng);
    return kind;
}

// Lexical errors are reported and counted here; the parser then meets a token
// that no rule accepts.
int lexicalError(const std::string& message) {
    reportParseError(message);
    return SCAN_ERROR;
}

}  // namespace
%}

/* Uncompressed tables ("full"): a table look-up per character instead of a chain
   of checks; facts by the thousand make the scanner a visible part of a run. */
%option noyywrap nounput noinput 8bit full
%s DIRECTIVE

%%

<DIRECTIVE>\n       { ++lineNumber; BEGIN(INITIAL); return EOL; }
<INITIAL>\n         { ++lineNumber; }

","                 { return COMMA; }
"."                 { return DOT; }
":"                 { return COLON; }
";"                 { return SEMICOLON; }
"!"                 { return BANG; }
"+"                 { return PLUS; }
"*"                 { return TIMES; }
"="                 { return EQUALS; }
"|"                 { return BAR; }
"v"                 { return VEL; }
":-"|"<-"           { return IF; }
":~"                { return WEAK_IF; }
"("                 { return LPAREN; }
")"                 { return RPAREN; }
"["                 { return LBRACKET; }
"]"                 { return RBRACKET; }
"{"                 { return LBRACE; }
"}"                 { return RBRACE; }
"=="                { return EQ; }
"!="|"<>"           { return NEQ; }
"<"                 { return LT; }
">"                 { return GT; }
"<="                { return LE; }
">="                { return GE; }
"#int"              { return INT; }
"#succ"             { return SUCC; }
"#any"              { return ANY; }
"#avg"              { return AVG; }
"#count"            { return COUNT; }
"#max"              { return MAX; }
"#min"              { return MIN; }
"#sum"              { return SUM; }
"#times"            { return TIMES_AGGREGATE; }
"not"|"non"         { return NOT; }
"-"|"~"             { return NEG; }
"#maxint"           { return MAXINT; }
"#const"            { return CONST; }
"?"                 { return QUESTION; }

^"#import"            { BEGIN(DIRECTIVE); return IMPORT; }
^"#export"            { BEGIN(DIRECTIVE); return EXPORT; }
^"#exportQueryResult" { BEGIN(DIRECTIVE); return EXPORT_QUERY_RESULT; }

"_"                 { return ANONYMOUS; }
[A-Za-z][A-Za-z0-9_]*   { return tokenWithText(ID); }
\"[^\"]*\"?         { return tokenWithText(ID); /* newlines inside are not counted */ }
("$"|[A-Z]"$")[A-Za-z0-9_$]* {
                        if (internalParserInvocation) return tokenWithText(ID);
                        return lexicalError(parse_messages::kDollarIdentifier);
                    }
[0-9]+              {
                        if (yyleng <= 9) {
                            unsigned value = 0;
                            std::from_chars(yytext, yytext + yyleng, value);
                            yylval.numberToken = {value, unsigned(yyleng)};
                            return NUMBER;
                        }
                        return lexicalError(std::string(parse_messages::kNumberTooLongPrefix) + yytext +
                                            parse_messages::kNumberTooLongSuffix);
                    }
"%".*               { /* comment */ }
[ \t]+              { /* blanks */ }
.                   {
                        return lexicalError(std::string(parse_messages::kUnknownCharacterPrefix) +
                                            std::string(yytext, 1) + ")");
                    }

%%

MainScannerBuffer::MainScannerBuffer(FILE* file) : buffer_(yy_create_buffer(file, YY_BUF_SIZE)) {
    yy_switch_to_buffer(static_cast<YY_BUFFER_STATE>(buffer_));
    BEGIN(INITIAL);
}

MainScannerBuffer::MainScannerBuffer(std::string_view text)
    : buffer_(yy_scan_bytes(text.data(), int(text.size()))) {
    BEGIN(INITIAL);
}

MainScannerBuffer::~MainScannerBuffer() { yy_delete_buffer(static_cast<YY_BUFFER_STATE>(buffer_)); }
