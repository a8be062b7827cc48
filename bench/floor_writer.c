/* The floor of a build of many small photos: the same files written with nothing else done.
 * Every photo of TREE (its folders, one level deep, as the benchmarks make them) is copied into
 * OUT/Photos with copy_file_range and gets two pages of PAGE_BYTES in OUT/Pages; every folder
 * gets two pages of its own. No page text is composed: what is left between this and a real
 * build is the build's own work.
 *
 * Usage: floor_writer TREE OUT   (OUT must exist) */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { PAGE_BYTES = 3000 };
static char page[PAGE_BYTES];

static int fail(const char *what, const char *path)
{
    fprintf(stderr, "floor_writer: %s %s\n", what, path);
    return 1;
}

static int write_page(int folder, const char *name)
{
    int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, page, PAGE_BYTES) != PAGE_BYTES)
        return fail("cannot write", name);
    return close(fd);
}

static int copy_photo(int from_folder, const char *name, int to_folder, const char *copy_name)
{
    int in = openat(from_folder, name, O_RDONLY);
    int out = openat(to_folder, copy_name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    struct stat st;
    if (in < 0 || out < 0 || fstat(in, &st) != 0)
        return fail("cannot copy", name);
    for (off_t left = st.st_size; left > 0;) {
        ssize_t n = copy_file_range(in, NULL, out, NULL, (size_t)left, 0);
        if (n <= 0)
            return fail("cannot copy", name);
        left -= n;
    }
    close(in);
    return close(out);
}

static int write_folder(int tree, const char *folder_name, int photos, int pages)
{
    char name[1024];
    int folder = openat(tree, folder_name, O_RDONLY | O_DIRECTORY);
    DIR *listing = folder < 0 ? NULL : fdopendir(folder);
    if (!listing)
        return fail("cannot list", folder_name);
    for (struct dirent *entry; (entry = readdir(listing));) {
        if (entry->d_name[0] == '.')
            continue;
        snprintf(name, sizeof name, "%s_%s", folder_name, entry->d_name);
        if (copy_photo(folder, entry->d_name, photos, name))
            return 1;
        snprintf(name, sizeof name, "%s_%s.htm", folder_name, entry->d_name);
        if (write_page(pages, name))
            return 1;
        snprintf(name, sizeof name, "%s_%s$H.htm", folder_name, entry->d_name);
        if (write_page(pages, name))
            return 1;
    }
    closedir(listing);
    snprintf(name, sizeof name, "%s.htm", folder_name);
    if (write_page(pages, name))
        return 1;
    snprintf(name, sizeof name, "%sTN.htm", folder_name);
    return write_page(pages, name);
}

int main(int argc, char **argv)
{
    if (argc != 3)
        return fail("usage:", "floor_writer TREE OUT");
    memset(page, 'x', sizeof page);
    int out = open(argv[2], O_RDONLY | O_DIRECTORY);
    if (out < 0 || mkdirat(out, "Photos", 0755) != 0 || mkdirat(out, "Pages", 0755) != 0)
        return fail("cannot make the album's folders in", argv[2]);
    int photos = openat(out, "Photos", O_RDONLY | O_DIRECTORY);
    int pages = openat(out, "Pages", O_RDONLY | O_DIRECTORY);
    DIR *tree = opendir(argv[1]);
    if (photos < 0 || pages < 0 || !tree)
        return fail("cannot open", argv[1]);
    for (struct dirent *entry; (entry = readdir(tree));) {
        if (entry->d_name[0] != '.' && write_folder(dirfd(tree), entry->d_name, photos, pages))
            return 1;
    }
    closedir(tree);
    return 0;
}
