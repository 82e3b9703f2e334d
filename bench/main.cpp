// Runs every registered benchmark and prints one table, then each figure on
// a line of its own for scripts to pick up. Words given on the command line
// run only the benchmarks whose title holds one of them ("armilo_bench jog").
#include "bench/benchmark.h"

#include <cstdio>
#include <string>

std::vector<Benchmark>& benchmarks() {
    static std::vector<Benchmark> all;
    return all;
}

int main(int argc, char** argv) {
    const auto chosen = [&](const std::string& title) {
        for (int i = 1; i < argc; ++i)
            if (title.find(argv[i]) != std::string::npos)
                return true;
        return argc < 2;
    };
    std::vector<std::pair<std::string, Figure>> figures;
    for (const Benchmark& benchmark : benchmarks()) {
        if (!chosen(benchmark.title))
            continue;
        std::fprintf(stderr, "running: %s\n", benchmark.title.c_str());
        for (Figure& figure : benchmark.run())
            figures.emplace_back(benchmark.title, std::move(figure));
    }

    std::printf("%-34s %-28s %10s %-6s %-8s %s\n", "benchmark", "figure", "value", "unit", "goal",
                "met");
    for (const auto& [title, f] : figures)
        std::printf("%-34s %-28s %10.3f %-6s %-8s %s\n", title.c_str(), f.name.c_str(), f.value,
                    f.unit.c_str(), f.goal.c_str(), f.met ? "yes" : "NO");
    std::printf("\n");
    for (const auto& entry : figures)
        std::printf("%s: %.3f\n", entry.second.name.c_str(), entry.second.value);
    return 0;
}
