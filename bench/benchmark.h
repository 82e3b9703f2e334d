// Benchmarks register themselves here; the bench program runs every one of
// them in the order of registration and prints their figures in one table.
#pragma once

#include <string>
#include <vector>

struct Figure {
    std::string name; // printed as "name: value"
    double value = 0;
    std::string unit;
    std::string goal; // as the reader sees it, e.g. "< 3"
    bool met = true;
};

using BenchmarkFunction = std::vector<Figure> (*)();

struct Benchmark {
    std::string title;
    BenchmarkFunction run;
};

std::vector<Benchmark>& benchmarks();

// One static instance per benchmark file registers it.
struct BenchmarkRegistration {
    BenchmarkRegistration(std::string title, BenchmarkFunction run) {
        benchmarks().push_back({std::move(title), run});
    }
};
