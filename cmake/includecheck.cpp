// The compiler launcher of every checked library and program: runs the
// compile it is given, then reads the compiler's own list of the files it
// read (the dependency file of -MF) and fails the compile when one of them
// lies in the project (the source or the build folder) but outside the
// folders the compile was given to include from (its -I, -iquote and
// -isystem folders: the library's own view and the views of what it links)
// and the folder of the compiled source. Whatever the form of the include
// (a macro, a digraph, a line splice, a comment, #import), a header that
// lies elsewhere was reached by a path that climbs out of those folders.
//
//   includecheck <source root> <build root> -- <compiler or launcher> <arguments>...
//
// A header counts as inside a folder when its path, as the compiler wrote
// it, lies below the folder and has no ".." (the folder's links are the
// view's own), when its real folder lies below the folder's real path, or
// when the folder is a view that holds it: a launcher such as ccache may
// hand the compiler the source's place in the tree instead of its link in
// the view, and the headers beside it are then read from the tree too.
// Headers outside the project (the system's, Qt's) are not checked.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Compile
{
    std::vector<std::string> command;
    std::vector<std::string> includeFolders;
    std::string source;
    std::string dependencyFile;
    std::string object;
};

// The options whose folder is an include folder, given apart or joined.
const char *const includeOptions[] = {"-I", "-iquote", "-isystem", "-idirafter"};

std::string workingFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof(path)) ? std::string(path) : std::string(".");
}

std::string absolute(const std::string &path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    static const std::string cwd = workingFolder();
    return cwd + "/" + path;
}

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The path with its folder resolved by the system (the file's own name is
// kept: a view's file is a link into the tree); its folder as written when
// the system cannot resolve it.
std::string realFolderPath(const std::string &path)
{
    static std::map<std::string, std::string> known;
    const std::string file = absolute(path);
    const std::string folder = folderOf(file);
    auto it = known.find(folder);
    if (it == known.end()) {
        char resolved[PATH_MAX];
        it = known.emplace(folder, realpath(folder.c_str(), resolved) ? std::string(resolved) : folder).first;
    }
    return it->second + file.substr(file.rfind('/'));
}

std::string realPath(const std::string &folder)
{
    char resolved[PATH_MAX];
    return realpath(folder.c_str(), resolved) ? std::string(resolved) : absolute(folder);
}

bool isBelow(const std::string &path, const std::string &folder)
{
    if (folder == "/")
        return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// A view lays out its links as the files lie below the source root.
bool heldByView(const std::string &file, const std::string &sourceRoot, const std::string &view)
{
    if (!isBelow(file, sourceRoot))
        return false;
    const std::string link = view + file.substr(sourceRoot.size());
    return access(link.c_str(), F_OK) == 0 && realPath(link) == realPath(file);
}

bool climbs(const std::string &path)
{
    return path == ".." || path.compare(0, 3, "../") == 0 || path.find("/../") != std::string::npos
        || (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
}

Compile parseCompile(int argc, char **argv, int first)
{
    Compile compile;
    for (int i = first; i < argc; ++i)
        compile.command.push_back(argv[i]);
    const std::vector<std::string> &args = compile.command;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasNext = i + 1 < args.size();
        if (arg == "-MF" && hasNext)
            compile.dependencyFile = args[i + 1];
        else if (arg == "-o" && hasNext)
            compile.object = args[i + 1];
        else if (arg == "-c" && hasNext)
            compile.source = args[i + 1];
        for (const char *option : includeOptions) {
            const size_t length = std::strlen(option);
            if (arg == option && hasNext)
                compile.includeFolders.push_back(args[i + 1]);
            else if (arg.size() > length && arg.compare(0, length, option) == 0
                     && (length == 2 || arg[length] == '/'))
                compile.includeFolders.push_back(arg.substr(length));
        }
    }
    return compile;
}

int run(const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &arg : command)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "includecheck: cannot start %s\n", argv[0]);
        return 1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The files of a make rule: the text after the first ": ", split at blanks
// that are not escaped, without line continuations.
std::vector<std::string> dependencies(const std::string &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rule = text.str();
    std::vector<std::string> paths;
    size_t i = rule.find(": ");
    if (i == std::string::npos)
        return paths;
    std::string path;
    for (i += 2; i < rule.size(); ++i) {
        const char c = rule[i];
        if (c == '\\' && i + 1 < rule.size() && (rule[i + 1] == '\n' || rule[i + 1] == '\r')) {
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < rule.size() && (rule[i + 1] == ' ' || rule[i + 1] == '#')) {
            path += rule[++i];
            continue;
        }
        if (c == '$' && i + 1 < rule.size() && rule[i + 1] == '$') {
            path += rule[++i];
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!path.empty())
                paths.push_back(path);
            path.clear();
            continue;
        }
        path += c;
    }
    if (!path.empty())
        paths.push_back(path);
    return paths;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: includecheck <source root> <build root> -- <compiler> <arguments>...\n");
        return 2;
    }
    const std::string projectRoots[] = {realPath(argv[1]), realPath(argv[2])};
    const Compile compile = parseCompile(argc, argv, 4);
    const int status = run(compile.command);
    if (status != 0)
        return status;
    if (compile.dependencyFile.empty()) {
        std::fprintf(stderr, "includecheck: the compile of %s writes no dependency file (-MF)\n",
                     compile.source.c_str());
        return 1;
    }

    std::vector<std::string> folders = compile.includeFolders;
    if (!compile.source.empty())
        folders.push_back(folderOf(compile.source));
    std::vector<std::string> written;
    std::vector<std::string> real;
    for (const std::string &folder : folders) {
        written.push_back(absolute(folder));
        real.push_back(realPath(folder));
    }

    // The first file is the compiled source itself, which the build names
    // (a launcher such as ccache writes it with its links resolved).
    std::vector<std::string> files = dependencies(compile.dependencyFile);
    if (!files.empty())
        files.erase(files.begin());
    std::vector<std::string> outside;
    for (const std::string &path : files) {
        const std::string file = realFolderPath(path);
        bool inProject = false;
        for (const std::string &root : projectRoots)
            inProject = inProject || isBelow(file, root);
        if (!inProject)
            continue;
        bool allowed = false;
        for (size_t i = 0; i < folders.size() && !allowed; ++i)
            allowed = (!climbs(path) && isBelow(absolute(path), written[i])) || isBelow(file, real[i])
                || heldByView(file, projectRoots[0], real[i]);
        if (!allowed)
            outside.push_back(file);
    }
    if (outside.empty())
        return 0;
    for (const std::string &file : outside)
        std::fprintf(stderr, "%s: includes %s, a header outside the include folders of its library\n",
                     compile.source.c_str(), file.c_str());
    // Neither the object nor its dependencies stay: the next build compiles
    // the source again.
    if (!compile.object.empty())
        std::remove(compile.object.c_str());
    std::remove(compile.dependencyFile.c_str());
    return 1;
}
