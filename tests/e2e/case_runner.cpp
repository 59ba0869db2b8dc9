// Runs one end-to-end case against the real binary and compares its standard
// output, standard error and exit status with the expectations in the case file.
//
// Case file format (see tests/cases/README.md):
//   # comment
//   args: -silent prog.dl          (words split at blanks; 'single quotes' group;
//                                   several args lines: each run meets the same expectations)
//   stdout-to: /dev/full           (standard output goes there instead of being captured)
//   === file prog.dl               (written into the case's scratch folder)
//   === stdin                      (fed to standard input; /dev/null otherwise)
//   === stdout                     (expected; absent means empty)
//   === stderr                     (expected; absent means empty)
//   === status                     (expected exit status; absent means 0)
// A section header may end in "noeol": its last line has no line end.
// An expected line "~~ REGEX" matches any line that the regular expression
// matches as a whole (for the banner's build date and for timings).
// With QUOLM_UPDATE_CASES=1 a failing case is rewritten with what the binary printed
// in its first failing run.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Section {
    std::string kind;  // file, stdin, stdout, stderr, status
    std::string name;  // file name for "file"
    bool noEol = false;
    std::vector<std::string> lines;
    std::string text() const {
        std::string t;
        for (size_t i = 0; i < lines.size(); ++i) {
            t += lines[i];
            if (i + 1 < lines.size() || !noEol) t += '\n';
        }
        return t;
    }
};

struct Case {
    std::vector<std::string> header;  // lines before the first section
    std::vector<std::string> args;  // one argument line per run
    std::string stdoutTarget;       // where standard output goes; empty: captured
    std::vector<Section> sections;
    const Section* find(const std::string& kind) const {
        for (const auto& s : sections)
            if (s.kind == kind) return &s;
        return nullptr;
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

bool parseCase(const std::string& path, Case& c) {
    std::vector<std::string> lines = splitLines(readFile(path));
    Section* cur = nullptr;
    for (const auto& line : lines) {
        if (line.rfind("=== ", 0) == 0) {
            std::istringstream words(line.substr(4));
            Section s;
            words >> s.kind;
            std::string word;
            while (words >> word) {
                if (word == "noeol")
                    s.noEol = true;
                else
                    s.name = word;
            }
            if (s.kind != "file" && s.kind != "stdin" && s.kind != "stdout" && s.kind != "stderr" &&
                s.kind != "status") {
                std::cerr << path << ": unknown section '" << s.kind << "'\n";
                return false;
            }
            c.sections.push_back(s);
            cur = &c.sections.back();
        } else if (cur) {
            cur->lines.push_back(line);
        } else {
            c.header.push_back(line);
            if (line.rfind("args:", 0) == 0) c.args.push_back(line.substr(5));
            if (line.rfind("stdout-to:", 0) == 0) std::istringstream(line.substr(10)) >> c.stdoutTarget;
        }
    }
    return true;
}

std::vector<std::string> splitArgs(const std::string& text) {
    std::vector<std::string> args;
    std::string cur;
    bool inWord = false, quoted = false;
    for (char ch : text) {
        if (quoted) {
            if (ch == '\'')
                quoted = false;
            else
                cur += ch;
        } else if (ch == '\'') {
            quoted = inWord = true;
        } else if (ch == ' ' || ch == '\t') {
            if (inWord) args.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += ch;
            inWord = true;
        }
    }
    if (inWord) args.push_back(cur);
    return args;
}

bool linesMatch(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    if (expected.size() != actual.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].rfind("~~ ", 0) == 0) {
            if (!std::regex_match(actual[i], std::regex(expected[i].substr(3)))) return false;
        } else if (expected[i] != actual[i]) {
            return false;
        }
    }
    return true;
}

void report(const char* what, const std::string& expected, const std::string& actual) {
    std::cout << "---- expected " << what << " ----\n" << expected;
    if (!expected.empty() && expected.back() != '\n') std::cout << "<no line end>\n";
    std::cout << "---- actual " << what << " ----\n" << actual;
    if (!actual.empty() && actual.back() != '\n') std::cout << "<no line end>\n";
}

// An expected stream matches when its lines match and the final line end agrees.
bool streamMatches(const Section* expected, const std::string& actual) {
    std::vector<std::string> want = expected ? expected->lines : std::vector<std::string>{};
    bool wantEol = !want.empty() && !(expected && expected->noEol);
    bool haveEol = !actual.empty() && actual.back() == '\n';
    if (!want.empty() && wantEol != haveEol) return false;
    return linesMatch(want, splitLines(actual));
}

void appendSection(std::string& out, const char* header, const std::string& text) {
    if (text.empty()) return;
    bool eol = text.back() == '\n';
    out += std::string("=== ") + header + (eol ? "" : " noeol") + "\n";
    out += text;
    if (!eol) out += "\n";
}

bool updatingCases() {
    const char* update = std::getenv("QUOLM_UPDATE_CASES");
    return update && std::string(update) == "1";
}

// What one run of the binary printed and how it ended.
struct Run {
    std::string out, err;
    int status = 0;
};

// Runs the binary with `args` in the scratch folder `dir`, its standard input
// read from `stdinPath`, its standard output written to `stdoutTarget` unless that
// is empty (then captured).
bool runBinary(const std::string& binary, const std::string& dir, std::vector<std::string> args,
               const std::string& stdinPath, const std::string& stdoutTarget, Run& run) {
    const std::string outPath = stdoutTarget.empty() ? dir + "/.stdout" : stdoutTarget;
    const std::string errPath = dir + "/.stderr";
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return false;
    }
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int in = open(stdinPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> av;
        av.push_back(const_cast<char*>("quolm"));  // a fixed program name for the usage line
        for (auto& a : args) av.push_back(a.data());
        av.push_back(nullptr);
        execv(binary.c_str(), av.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (stdoutTarget.empty()) run.out = readFile(outPath);
    run.err = readFile(errPath);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return true;
}

// Whether the run meets the case's expectations; reports the differences and,
// with QUOLM_UPDATE_CASES=1, rewrites the case with what the run printed.
bool checkRun(const Case& c, const std::string& casePath, const std::string& argLine, const Run& run) {
    const Section* statusSection = c.find("status");
    int wantStatus = 0;
    if (statusSection && !statusSection->lines.empty()) wantStatus = std::atoi(statusSection->lines[0].c_str());

    bool outOk = streamMatches(c.find("stdout"), run.out);
    bool errOk = streamMatches(c.find("stderr"), run.err);
    bool statusOk = run.status == wantStatus;
    if (outOk && errOk && statusOk) return true;

    std::cout << "case " << casePath << " failed with args:" << argLine << "\n";
    if (!outOk) report("stdout", c.find("stdout") ? c.find("stdout")->text() : "", run.out);
    if (!errOk) report("stderr", c.find("stderr") ? c.find("stderr")->text() : "", run.err);
    if (!statusOk) std::cout << "---- status: expected " << wantStatus << ", actual " << run.status << "\n";

    if (updatingCases()) {
        std::string rewritten;
        for (const auto& line : c.header) rewritten += line + "\n";
        for (const auto& s : c.sections) {
            if (s.kind == "file" || s.kind == "stdin") {
                rewritten += "=== " + s.kind + (s.name.empty() ? "" : " " + s.name) + (s.noEol ? " noeol" : "") + "\n";
                for (const auto& l : s.lines) rewritten += l + "\n";
            }
        }
        appendSection(rewritten, "stdout", outOk && c.find("stdout") ? c.find("stdout")->text() : run.out);
        appendSection(rewritten, "stderr", errOk && c.find("stderr") ? c.find("stderr")->text() : run.err);
        if (run.status != 0) rewritten += "=== status\n" + std::to_string(run.status) + "\n";
        std::ofstream(casePath, std::ios::binary) << rewritten;
        std::cout << "(rewritten with the actual output)\n";
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: case_runner BINARY CASEFILE\n";
        return 2;
    }
    std::string binary = std::filesystem::absolute(argv[1]).string();
    std::string casePath = std::filesystem::absolute(argv[2]).string();
    Case c;
    if (!parseCase(casePath, c)) return 2;

    char dirTemplate[] = "/tmp/quolm-case-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        perror("mkdtemp");
        return 2;
    }
    std::string dir = dirTemplate;
    for (const auto& s : c.sections) {
        if (s.kind == "file") {
            std::filesystem::path p = std::filesystem::path(dir) / s.name;
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary) << s.text();
        }
    }
    const Section* stdinSection = c.find("stdin");
    std::string stdinPath = dir + "/.stdin";
    std::ofstream(stdinPath, std::ios::binary) << (stdinSection ? stdinSection->text() : "");

    bool allOk = true;
    for (const std::string& argLine : c.args.empty() ? std::vector<std::string>{""} : c.args) {
        Run run;
        if (!runBinary(binary, dir, splitArgs(argLine), stdinPath, c.stdoutTarget, run)) return 2;
        if (checkRun(c, casePath, argLine, run)) continue;
        allOk = false;
        if (updatingCases()) break;  // the case now holds this run's output; the next runs must meet it
    }
    std::filesystem::remove_all(dir);
    return allOk ? 0 : 1;
}
