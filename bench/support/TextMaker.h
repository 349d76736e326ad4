#pragma once

#include <QString>
#include <random>

// Texts of realistic sizes for a filled history: three in four of 10-200
// characters, most others of 200-1,000, one in a thousand of 100 KB; one in
// ten holds non-ASCII words. Every text is different (it ends in its index),
// as the history keeps each text once.
class TextMaker final {
public:
    explicit TextMaker(unsigned seed) : m_random(seed) {}

    QString next(int index);

private:
    int pick(qsizetype n) { return int(std::uniform_int_distribution<qsizetype>(0, n - 1)(m_random)); }
    std::mt19937 m_random;
};
