/* The scanner of the planning language. Longest match; on equal length the
   earlier rule wins, so a keyword beats an identifier of the same text while a
   keyword followed by a digit ("if2") is one identifier. A character that starts
   no token is reported and counted; the parser then meets the token ERROR, which
   no rule accepts. */

%{
#include <climits>
#include <string>

// Each read fills the free part of the buffer, which doubles as needed, so that a
// long token (a quoted string, a comment) costs linear time to read.
#define YY_READ_BUF_SIZE INT_MAX
#define YY_INPUT(buffer, result, size) (result) = readScannerInput(yyin, (buffer), size_t(size))
#define YY_DECL int planningLex()

#include "core/option_cells.h"
#include "frontends/planning/planning.tab.hpp"
#include "frontends/planning/planning_reader.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/scanner_input.h"

namespace {

int tokenWithText(int kind) {
    planninglval.text = new std::string(yytext, yyleng);
    return kind;
}

int lexicalError(const std::string& message) {
    reportParseError(message);
    return TOKEN_ERROR;
}

}  // namespace
%}

%option prefix="planning" noyywrap nounput noinput 8bit

%%

"initially"         { return TOKEN_INITIALLY; }
"goal"              { return TOKEN_GOAL; }
"caused"            { return TOKEN_CAUSED; }
"if"                { return TOKEN_IF; }
"after"             { return TOKEN_AFTER; }
"actions"           { return TOKEN_ACTIONS; }
"fluents"           { return TOKEN_FLUENTS; }
"nonexecutable"     { return TOKEN_NONEXECUTABLE; }
"executable"        { return TOKEN_EXECUTABLE; }
"noConcurrency"     { return TOKEN_NO_CONCURRENCY; }
"securePlan"        { return TOKEN_SECURE_PLAN; }
"inertial"          { return TOKEN_INERTIAL; }
"always"            { return TOKEN_ALWAYS; }
"default"           { return TOKEN_DEFAULT; }
"requires"          { return TOKEN_REQUIRES; }
"costs"             { return TOKEN_COSTS; }
"where"             { return TOKEN_WHERE; }
"total"             { return TOKEN_TOTAL; }
"forbidden"         { return TOKEN_FORBIDDEN; }
"time"              { return TOKEN_TIME; }
"false"|"False"     { return TOKEN_FALSE_HEAD; }
"not"|"non"         { return TOKEN_NOT; }
"-"|"~"             { return TOKEN_NEG; }
","                 { return TOKEN_COMMA; }
"."                 { return TOKEN_DOT; }
":"                 { return TOKEN_COLON; }
"+"                 { return TOKEN_PLUS; }
"*"                 { return TOKEN_TIMES; }
"="                 { return TOKEN_EQUALS; }
"("                 { return TOKEN_LPAREN; }
")"                 { return TOKEN_RPAREN; }
"?"                 { return TOKEN_QUESTION; }
"_"                 { return TOKEN_ANONYMOUS; }
"|"                 { return TOKEN_BAR; }
"=="                { return TOKEN_EQ; }
"!="|"<>"           { return TOKEN_NEQ; }
"<"                 { return TOKEN_LT; }
">"                 { return TOKEN_GT; }
"<="                { return TOKEN_LE; }
">="                { return TOKEN_GE; }
"#maxint"           { return TOKEN_MAXINT; }
"#int"              { return TOKEN_INT; }
"#succ"             { return TOKEN_SUCC; }
\n|\r\n             { ++lineNumber; }
[A-Za-z][A-Za-z0-9_]*   { return tokenWithText(TOKEN_IDENT); }
\"[^\"]+\"          { return tokenWithText(TOKEN_IDENT); /* line ends inside are not counted */ }
[0-9]+              {
                        if (yyleng <= 9) return tokenWithText(TOKEN_NUMBER);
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

void startPlanningScanner(FILE* input) {
    planningrestart(input);
    BEGIN(INITIAL);
}
