/* The scanner of the SQL3 input. Keywords are recognised in all upper or all lower
   case only ("Select" is an identifier), and only when no longer identifier
   matches ("selects" is one). Strings in single quotes carry no value and are
   skipped. Characters that belong to no token are counted syntax errors. */

%{
#include <climits>
#include <string>

// Each read fills the free part of the buffer, so that a long token (a comment,
// a string) is not rescanned after every fixed-size read.
#define YY_READ_BUF_SIZE INT_MAX
#define YY_INPUT(buffer, result, size) (result) = readScannerInput(yyin, (buffer), size_t(size))

#include "core/option_cells.h"
#include "frontends/sql/sql.tab.hpp"
#include "frontends/sql/sql_messages.h"
#include "frontends/sql/sql_scanner.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/scanner_input.h"

#define YY_DECL sql::SqlParser::symbol_type sqlLex()

using Parser = sql::SqlParser;
%}

%option prefix="sql" noyywrap nounput noinput 8bit

DIGIT       [0-9]
NUMERAL     {DIGIT}+|{DIGIT}+"."{DIGIT}*|"."{DIGIT}+

%%

\n                  { ++lineNumber; }
[ \t\r]+            { }
"--".*              { /* a comment, also on a last line without line end */ }
"'"[^'\n]*"'"       { }
"'"[^'\n]*\n        {
                        reportParseError(sql_messages::kUnterminatedString);
                        ++lineNumber;
                    }

"WITH"|"with"               { return Parser::make_WITH(); }
"RECURSIVE"|"recursive"     { return Parser::make_RECURSIVE(); }
"AS"|"as"                   { return Parser::make_AS(); }
"UNION"|"union"             { return Parser::make_UNION(); }
"EXCEPT"|"except"           { return Parser::make_EXCEPT(); }
"ALL"|"all"                 { return Parser::make_ALL(); }
"INTERSECT"|"intersect"     { return Parser::make_INTERSECT(); }
"SELECT"|"select"           { return Parser::make_SELECT(); }
"DISTINCT"|"distinct"       { return Parser::make_DISTINCT(); }
"FROM"|"from"               { return Parser::make_FROM(); }
"TABLE"|"table"             { return Parser::make_TABLE(); }
"WHERE"|"where"             { return Parser::make_WHERE(); }
"BETWEEN"|"between"         { return Parser::make_BETWEEN(); }
"VALUES"|"values"           { return Parser::make_VALUES(); }
"IN"|"in"                   { return Parser::make_IN(); }
"AND"|"and"                 { return Parser::make_AND(); }
"OR"|"or"                   { return Parser::make_OR(); }
"NOT"|"not"                 { return Parser::make_NOT(); }
"UNLESS"|"unless"           { return Parser::make_UNLESS(); }
"SUCH"|"such"               { return Parser::make_SUCH(); }
"THAT"|"that"               { return Parser::make_THAT(); }
"EXISTS"|"exists"           { return Parser::make_EXISTS(); }
"DATALOG"(" "|"-")?"SCHEMA" { return Parser::make_DATALOG_SCHEMA(); }
"datalog"(" "|"-")?"schema" { return Parser::make_DATALOG_SCHEMA(); }

[A-Za-z][A-Za-z0-9_]*       { return Parser::make_IDENTIFIER(std::string(yytext, yyleng)); }
{NUMERAL}                   { return Parser::make_NUMERAL(std::string(yytext, yyleng)); }
{NUMERAL}[eE][+-]?{DIGIT}+  { return Parser::make_EXPNUMERAL(std::string(yytext, yyleng)); }

"="                 { return Parser::make_RELOP(BUILTIN_EQUAL); }
"<>"                { return Parser::make_RELOP(BUILTIN_NOT_EQUAL); }
"<"                 { return Parser::make_RELOP(BUILTIN_LESS); }
">"                 { return Parser::make_RELOP(BUILTIN_GREATER); }
"<="                { return Parser::make_RELOP(BUILTIN_LESS_EQUAL); }
">="                { return Parser::make_RELOP(BUILTIN_GREATER_EQUAL); }
"("                 { return Parser::make_LPAREN(); }
")"                 { return Parser::make_RPAREN(); }
","                 { return Parser::make_COMMA(); }
";"                 { return Parser::make_SEMICOLON(); }
"."                 { return Parser::make_DOT(); }
"*"                 { return Parser::make_STAR(); }
"+"                 { return Parser::make_PLUS(); }
"-"                 { return Parser::make_MINUS(); }
"/"                 { return Parser::make_SLASH(); }
":"                 { return Parser::make_COLON(); }

.                   {
                        reportParseError(std::string(parse_messages::kUnknownCharacterPrefix) +
                                         std::string(yytext, 1) + ")");
                    }
<<EOF>>             { return Parser::make_END(); }

%%

SqlScannerBuffer::SqlScannerBuffer(FILE* file) : buffer_(yy_create_buffer(file, YY_BUF_SIZE)) {
    yy_switch_to_buffer(static_cast<YY_BUFFER_STATE>(buffer_));
    BEGIN(INITIAL);
}

SqlScannerBuffer::~SqlScannerBuffer() { yy_delete_buffer(static_cast<YY_BUFFER_STATE>(buffer_)); }
