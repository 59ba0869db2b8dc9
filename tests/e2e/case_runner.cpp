// Runs one end-to-end case against the real binary and compares its standard
// output, standard error and exit status with the expectations in the case file.
//
// Case file format (see tests/cases/README.md):
//   # comment
//   args: -silent prog.dl          (words split at blanks; 'single quotes' group)
//   === file prog.dl               (written into the case's scratch folder)
//   === stdin                      (fed to standard input; /dev/null otherwise)
//   === stdout                     (expected; absent means empty)
//   === stderr                     (expected; absent means empty)
//   === status                     (expected exit status; absent means 0)
// A section header may end in "noeol": its last line has no line end.
// An expected line "~~ REGEX" matches any line that the regular expression
// matches as a whole (for the banner's build date and for timings).
// With QUOLM_UPDATE_CASES=1 a failing case is rewritten with what the binary printed.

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
    std::string args;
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
            if (line.rfind("args:", 0) == 0) c.args = line.substr(5);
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
    std::string stdinPath = dir + "/.stdin", outPath = dir + "/.stdout", errPath = dir + "/.stderr";
    std::ofstream(stdinPath, std::ios::binary) << (stdinSection ? stdinSection->text() : "");

    std::vector<std::string> args = splitArgs(c.args);
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 2;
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
    std::string actualOut = readFile(outPath), actualErr = readFile(errPath);
    std::filesystem::remove_all(dir);

    int status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    const Section* statusSection = c.find("status");
    int wantStatus = 0;
    if (statusSection && !statusSection->lines.empty()) wantStatus = std::atoi(statusSection->lines[0].c_str());

    bool outOk = streamMatches(c.find("stdout"), actualOut);
    bool errOk = streamMatches(c.find("stderr"), actualErr);
    bool statusOk = status == wantStatus;
    if (outOk && errOk && statusOk) return 0;

    std::cout << "case " << casePath << " failed\n";
    if (!outOk) report("stdout", c.find("stdout") ? c.find("stdout")->text() : "", actualOut);
    if (!errOk) report("stderr", c.find("stderr") ? c.find("stderr")->text() : "", actualErr);
    if (!statusOk) std::cout << "---- status: expected " << wantStatus << ", actual " << status << "\n";

    const char* update = std::getenv("QUOLM_UPDATE_CASES");
    if (update && std::string(update) == "1") {
        std::string rewritten;
        for (const auto& line : c.header) rewritten += line + "\n";
        for (const auto& s : c.sections) {
            if (s.kind == "file" || s.kind == "stdin") {
                rewritten += "=== " + s.kind + (s.name.empty() ? "" : " " + s.name) + (s.noEol ? " noeol" : "") + "\n";
                for (const auto& l : s.lines) rewritten += l + "\n";
            }
        }
        appendSection(rewritten, "stdout", outOk && c.find("stdout") ? c.find("stdout")->text() : actualOut);
        appendSection(rewritten, "stderr", errOk && c.find("stderr") ? c.find("stderr")->text() : actualErr);
        if (status != 0) rewritten += "=== status\n" + std::to_string(status) + "\n";
        std::ofstream(casePath, std::ios::binary) << rewritten;
        std::cout << "(rewritten with the actual output)\n";
    }
    return 1;
}
