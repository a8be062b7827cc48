// The file name a URL's path names, decoded as the browsers on Linux do: %XX escapes are bytes
// of UTF-8; a "%" not followed by two hex digits stays as it is.
export function decodePathname(pathname) {
  const bytes = [];
  for (let i = 0; i < pathname.length; ++i) {
    if (pathname[i] === '%' && /^[0-9a-fA-F]{2}$/.test(pathname.slice(i + 1, i + 3))) {
      bytes.push(parseInt(pathname.slice(i + 1, i + 3), 16));
      i += 2;
    } else {
      bytes.push(...Buffer.from(pathname[i]));
    }
  }
  return Buffer.from(bytes).toString('utf8');
}
