#pragma once

// Timing several ways of doing a thing on a busy machine, in a plain loop: every way runs once
// unmeasured (so that none pays for the process's first large allocations or cold caches alone),
// then in rounds, each round running every way once in a fresh random order, so that a slow
// moment of the machine falls on any of them alike. The minimum and the median are reported.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

struct Timings {
    std::vector<double> ms;

    double min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double median() const {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

class Interleaved {
public:
    // `work` answers false when it did not do what it should; the run then stops. A sample runs
    // the work `repeat` times and counts the mean, for work too short to time once.
    void add(std::string name, std::function<bool()> work, int repeat = 1) {
        repeat = std::max(1, repeat);
        addMeasured(std::move(name), [work = std::move(work), repeat] {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < repeat; ++i)
                if (!work())
                    return -1.0;
            return clock.nsecsElapsed() / 1e6 / repeat;
        });
    }

    // A way that measures itself (a child process reporting a moment, say): `measure` answers
    // its sample in ms, or a negative number when it failed.
    void addMeasured(std::string name, std::function<double()> measure) {
        m_cases.push_back({std::move(name), std::move(measure), {}});
    }

    bool run(int rounds) {
        std::vector<Case*> order;
        for (Case& c : m_cases) {
            if (c.measure() < 0) {
                std::fprintf(stderr, "%s failed\n", c.name.c_str());
                return false;
            }
            order.push_back(&c);
        }
        std::mt19937 random(std::random_device{}());
        for (int round = 0; round < rounds; ++round) {
            std::shuffle(order.begin(), order.end(), random);
            for (Case* c : order) {
                const double ms = c->measure();
                if (ms < 0) {
                    std::fprintf(stderr, "%s failed\n", c->name.c_str());
                    return false;
                }
                c->timings.ms.push_back(ms);
            }
        }
        return true;
    }

    // The timings of a way added under `name`; empty when there is none.
    const Timings& operator[](const std::string& name) const {
        static const Timings none;
        for (const Case& c : m_cases)
            if (c.name == name)
                return c.timings;
        return none;
    }

    void print() const {
        std::printf("%-24s %10s %10s  (ms, %zu rounds)\n", "", "min", "median",
                    m_cases.empty() ? size_t(0) : m_cases.front().timings.ms.size());
        for (const Case& c : m_cases)
            std::printf("%-24s %10.2f %10.2f\n", c.name.c_str(), c.timings.min(),
                        c.timings.median());
    }

private:
    struct Case {
        std::string name;
        std::function<double()> measure;
        Timings timings;
    };
    std::vector<Case> m_cases;
};
