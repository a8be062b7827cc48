#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace lumifolio {

struct FileSystemTraits;

// Names of the files a build wrote into one folder of the album, kept for one question: whether
// a file of the old album is among them (ExistingAlbum::staleFiles). Each is held as a 64-bit
// hash of the name as the album's file system compares names (letter case folded where it
// ignores case), in a sorted vector rather than a set of strings: an album of a hundred
// thousand photos writes three hundred thousand such files.
//
// A name written is always found. A name not written can share its hash with one that was
// (for 300,000 names the chance is about 2 in a billion), and is then found too: the answer
// errs only towards "written", and that only ever keeps a stale file of the old album where it
// is. A hash never makes a file stale, so it never has a file removed.
class WrittenNames {
public:
    // The file system must be the same for every name, inserted or asked for.
    void insert(QStringView name, const FileSystemTraits &fileSystem);
    bool contains(QStringView name, const FileSystemTraits &fileSystem) const;
    void reserve(qsizetype names) { keys_.reserve(size_t(names)); }
    qsizetype size() const { return qsizetype(keys_.size()); }

private:
    // Sorted and without repeats when asked; inserts are many, then questions.
    void sort() const;

    mutable std::vector<quint64> keys_;
    mutable size_t sorted_ = 0; // keys_ up to here are sorted and unique
};

} // namespace lumifolio
