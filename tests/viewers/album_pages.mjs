// Every page of a built album: the home page, then the section and photo pages, by name.

import fs from 'node:fs';
import path from 'node:path';

export function albumPages(homePage) {
  const inFolder = (folder) => {
    const dir = path.join(path.dirname(homePage), folder);
    return fs.existsSync(dir)
      ? fs.readdirSync(dir).filter((name) => /\.htm$/i.test(name)).sort().map((name) => path.join(dir, name))
      : [];
  };
  return [homePage, ...inFolder('Sections'), ...inFolder('Pages')];
}
