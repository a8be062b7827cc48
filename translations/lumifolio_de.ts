<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Album</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the album: it needs about %2 MB, and %3 MB are free.</source>
        <translation>In %1 ist nicht genug freier Speicherplatz für das Album: Es braucht etwa %2 MB, frei sind %3 MB.</translation>
    </message>
    <message>
        <source>
Please select another Album Folder.</source>
        <translation>
Bitte wählen Sie einen anderen Albumordner.</translation>
    </message>
    <message>
        <source>Please enter an Album Title</source>
        <translation>Bitte geben Sie einen Albumtitel ein</translation>
    </message>
    <message>
        <source>Please select the Photos folder</source>
        <translation>Bitte wählen Sie den Fotoordner</translation>
    </message>
    <message>
        <source>Please select the Save Album As field</source>
        <translation>Bitte füllen Sie das Feld „Album speichern unter“ aus</translation>
    </message>
    <message>
        <source>The Photos Folder lies inside the album&apos;s own folder %1, where the album keeps its copies of the photos and its pages.</source>
        <translation>Der Fotoordner liegt im albumeigenen Ordner %1, in dem das Album seine Fotokopien und Seiten ablegt.</translation>
    </message>
    <message>
        <source>The album keeps a file or folder named %1 beside its home page.
Please choose another name in Save Album As.</source>
        <translation>Das Album legt neben seiner Startseite eine Datei oder einen Ordner namens %1 an.
Bitte wählen Sie unter „Album speichern unter“ einen anderen Namen.</translation>
    </message>
    <message>
        <source>The folder %1 is the %2 folder of the album in %3.</source>
        <translation>Der Ordner %1 ist der Ordner %2 des Albums in %3.</translation>
    </message>
    <message>
        <source>%1 is not the home page of an album: building the album would replace it.
Please choose another name in Save Album As.</source>
        <translation>%1 ist nicht die Startseite eines Albums: Das Erstellen des Albums würde die Datei ersetzen.
Bitte wählen Sie unter „Album speichern unter“ einen anderen Namen.</translation>
    </message>
    <message>
        <source>The Photos Folder is the same as the Album Folder.</source>
        <translation>Der Fotoordner ist derselbe wie der Albumordner.</translation>
    </message>
    <message>
        <source>The Album Folder %1 does not exist.</source>
        <translation>Der Albumordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>a few seconds left</source>
        <translation>noch wenige Sekunden</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>noch etwa %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>noch etwa %1 h</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>noch etwa %1 h %2 min</translation>
    </message>
    <message>
        <source>Could not make the folder %1/%2: %3</source>
        <translation>Der Ordner %1/%2 konnte nicht angelegt werden: %3</translation>
    </message>
    <message>
        <source>Could not open the folder %1/%2: %3</source>
        <translation>Der Ordner %1/%2 konnte nicht geöffnet werden: %3</translation>
    </message>
    <message>
        <source>The album&apos;s folder %1 is a link to %2. The album would write its files there, over whatever has their names.
Please replace the link by a folder, or select another Album Folder.</source>
        <translation>Der Albumordner %1 ist ein Link auf %2. Das Album würde seine Dateien dort schreiben und alles mit gleichem Namen überschreiben.
Bitte ersetzen Sie den Link durch einen Ordner, oder wählen Sie einen anderen Albumordner.</translation>
    </message>
    <message>
        <source>The album keeps a folder named %1, but %2 is a file.
Please move it away, or select another Album Folder.</source>
        <translation>Das Album legt einen Ordner namens %1 an, aber %2 ist eine Datei.
Bitte verschieben Sie sie, oder wählen Sie einen anderen Albumordner.</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Could not read the folder %1: %2</source>
        <translation>Der Ordner %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Reading the photos</source>
        <translation>Fotos werden gelesen</translation>
    </message>
    <message>
        <source>Making thumbnails</source>
        <translation>Miniaturbilder werden erstellt</translation>
    </message>
    <message>
        <source>Making web-sized photos</source>
        <translation>Webgerechte Fotos werden erstellt</translation>
    </message>
    <message>
        <source>Copying photos</source>
        <translation>Fotos werden kopiert</translation>
    </message>
    <message>
        <source>Writing pages</source>
        <translation>Seiten werden geschrieben</translation>
    </message>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>
and %1 more</source>
        <translation>
und %1 weitere</translation>
    </message>
    <message>
        <source>1 photo or folder was left out: its name is not valid UTF-8 text. Rename it to take it in:</source>
        <translation>1 Foto oder Ordner wurde ausgelassen: Sein Name ist kein gültiger UTF-8-Text. Benennen Sie ihn um, damit er aufgenommen wird:</translation>
    </message>
    <message>
        <source>%1 photos or folders were left out: their names are not valid UTF-8 text. Rename them to take them in:</source>
        <translation>%1 Fotos oder Ordner wurden ausgelassen: Ihre Namen sind kein gültiger UTF-8-Text. Benennen Sie sie um, damit sie aufgenommen werden:</translation>
    </message>
    <message>
        <source>1 photo could not be read as a picture, so it has no thumbnail: its thumbnail page shows the whole photo.</source>
        <translation>1 Foto konnte nicht als Bild gelesen werden und hat daher kein Miniaturbild: Seine Miniaturbildseite zeigt das ganze Foto.</translation>
    </message>
    <message>
        <source>%1 photos could not be read as pictures, so they have no thumbnail: their thumbnail pages show the whole photo.</source>
        <translation>%1 Fotos konnten nicht als Bilder gelesen werden und haben daher kein Miniaturbild: Ihre Miniaturbildseiten zeigen das ganze Foto.</translation>
    </message>
    <message>
        <source>1 photo could not be read as a picture, so the album has it as it is, not web-sized.</source>
        <translation>1 Foto konnte nicht als Bild gelesen werden; das Album enthält es daher unverändert, nicht webgerecht verkleinert.</translation>
    </message>
    <message>
        <source>%1 photos could not be read as pictures, so the album has them as they are, not web-sized.</source>
        <translation>%1 Fotos konnten nicht als Bilder gelesen werden; das Album enthält sie daher unverändert, nicht webgerecht verkleinert.</translation>
    </message>
    <message>
        <source>1 photo is damaged: only part of it could be read, and its thumbnail or web-sized copy shows that part.</source>
        <translation>1 Foto ist beschädigt: Nur ein Teil davon konnte gelesen werden, und sein Miniaturbild oder seine webgerechte Kopie zeigt diesen Teil.</translation>
    </message>
    <message>
        <source>%1 photos are damaged: only part of each could be read, and their thumbnails or web-sized copies show that part.</source>
        <translation>%1 Fotos sind beschädigt: Von jedem konnte nur ein Teil gelesen werden, und ihre Miniaturbilder oder webgerechten Kopien zeigen diesen Teil.</translation>
    </message>
    <message>
        <source>The album has been created in %1</source>
        <translation>Das Album wurde in %1 erstellt</translation>
    </message>
    <message>
        <source>1 page or photo copy of a photo no longer in the Photos Folder was removed.</source>
        <translation>1 Seite oder Fotokopie eines Fotos, das nicht mehr im Fotoordner ist, wurde entfernt.</translation>
    </message>
    <message>
        <source>%1 pages and photo copies of photos no longer in the Photos Folder were removed.</source>
        <translation>%1 Seiten und Fotokopien von Fotos, die nicht mehr im Fotoordner sind, wurden entfernt.</translation>
    </message>
    <message>
        <source>1 page or photo copy of a photo no longer in the Photos Folder is still in the album.</source>
        <translation>1 Seite oder Fotokopie eines Fotos, das nicht mehr im Fotoordner ist, ist noch im Album.</translation>
    </message>
    <message>
        <source>%1 pages and photo copies of photos no longer in the Photos Folder are still in the album.</source>
        <translation>%1 Seiten und Fotokopien von Fotos, die nicht mehr im Fotoordner sind, sind noch im Album.</translation>
    </message>
    <message>
        <source>The photos in %1 changed while the album was being built. Please create the album again.</source>
        <translation>Die Fotos in %1 haben sich während der Erstellung des Albums geändert. Bitte erstellen Sie das Album erneut.</translation>
    </message>
    <message>
        <source>Could not make %1 of the photo %2: %3</source>
        <translation>%1 konnte aus dem Foto %2 nicht erstellt werden: %3</translation>
    </message>
    <message>
        <source>The page %1 is too large to be read for its caption and title.
Please make it smaller, or move it out of the album folder.</source>
        <translation>Die Seite %1 ist zu groß, um Bildunterschrift und Titel daraus zu lesen.
Bitte verkleinern Sie sie, oder verschieben Sie sie aus dem Albumordner.</translation>
    </message>
    <message>
        <source>Could not copy %1 to %2: %3</source>
        <translation>%1 konnte nicht nach %2 kopiert werden: %3</translation>
    </message>
    <message>
        <source>Could not read the photo %1: %2</source>
        <translation>Das Foto %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The album was not finished.</source>
        <translation>Das Album wurde nicht fertiggestellt.</translation>
    </message>
    <message>
        <source>
Nothing in the album folder has been changed.</source>
        <translation>
Im Albumordner wurde nichts verändert.</translation>
    </message>
    <message>
        <source>Another album is being built in %1 at this moment.
Please wait until it is finished.</source>
        <translation>In %1 wird gerade ein anderes Album erstellt.
Bitte warten Sie, bis es fertig ist.</translation>
    </message>
    <message>
        <source>The Album Folder is not empty. Other Lumifolio Albums 
in this folder will be overwritten. Do you want to continue?
Captions and titles typed in the editor are kept.</source>
        <translation>Der Albumordner ist nicht leer. Andere Lumifolio-Alben 
in diesem Ordner werden überschrieben. Möchten Sie fortfahren?
Im Editor eingegebene Bildunterschriften und Titel bleiben erhalten.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the album: it needs about %2 MB, and less than 1 MB is free.</source>
        <translation>In %1 ist nicht genug freier Speicherplatz für das Album: Es braucht etwa %2 MB, frei ist weniger als 1 MB.</translation>
    </message>
    <message>
        <source>The cover photo %1 is not a picture.</source>
        <translation>Das Titelfoto %1 ist kein Bild.</translation>
    </message>
    <message>
        <source>The sound file %1 is not a sound.</source>
        <translation>Die Audiodatei %1 ist kein Ton.</translation>
    </message>
    <message>
        <source>%1 and %2 in this album carry the place they were taken; choose a Photo Size to leave it out.</source>
        <translation>%1 und %2 in diesem Album enthalten den Ort der Aufnahme; wählen Sie eine Fotogröße, um ihn wegzulassen.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n Foto</numerusform>
            <numerusform>%n Fotos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <translation>
            <numerusform>%n Video</numerusform>
            <numerusform>%n Videos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) in this album carry the place they were taken; choose a Photo Size to leave it out.</source>
        <translation>
            <numerusform>%n Foto in diesem Album enthält den Ort der Aufnahme; wählen Sie eine Fotogröße, um ihn wegzulassen.</numerusform>
            <numerusform>%n Fotos in diesem Album enthalten den Ort der Aufnahme; wählen Sie eine Fotogröße, um ihn wegzulassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s) in this album carry the place they were taken; choose a Photo Size to leave it out.</source>
        <translation>
            <numerusform>%n Video in diesem Album enthält den Ort der Aufnahme; wählen Sie eine Fotogröße, um ihn wegzulassen.</numerusform>
            <numerusform>%n Videos in diesem Album enthalten den Ort der Aufnahme; wählen Sie eine Fotogröße, um ihn wegzulassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting photos</source>
        <translation>Fotos werden umgewandelt</translation>
    </message>
    <message>
        <source>Converting videos</source>
        <translation>Videos werden umgewandelt</translation>
    </message>
    <message>
        <source>%1 (%2 %)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>1 photo or video could not be read, so the album cannot show it:</source>
        <translation>1 Foto oder Video konnte nicht gelesen werden, daher kann das Album es nicht zeigen:</translation>
    </message>
    <message>
        <source>%1 photos or videos could not be read, so the album cannot show them:</source>
        <translation>%1 Fotos oder Videos konnten nicht gelesen werden, daher kann das Album sie nicht zeigen:</translation>
    </message>
    <message>
        <source>1 file was not included: only photos and videos are.</source>
        <translation>1 Datei wurde nicht aufgenommen: Nur Fotos und Videos werden aufgenommen.</translation>
    </message>
    <message>
        <source>%1 files were not included: only photos and videos are.</source>
        <translation>%1 Dateien wurden nicht aufgenommen: Nur Fotos und Videos werden aufgenommen.</translation>
    </message>
    <message>
        <source>not a picture it can read</source>
        <translation>kein lesbares Bild</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Unknown command: %1</source>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
    <message>
        <source>The photos folder %1 is not a folder.</source>
        <translation>Der Fotoordner %1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>Save Album As needs a file name, not the folder %1.</source>
        <translation>„Album speichern unter“ braucht einen Dateinamen, nicht den Ordner %1.</translation>
    </message>
    <message>
        <source>The background image %1 saved as the default is not a file that can be read.
Give --background &quot;&quot; to build without it, or --background FILE for another.</source>
        <translation>Das als Standard gespeicherte Hintergrundbild %1 ist keine lesbare Datei.
Geben Sie --background &quot;&quot; an, um ohne Hintergrundbild zu erstellen, oder --background DATEI für ein anderes.</translation>
    </message>
    <message>
        <source>The background image %1 is not taken: %2.</source>
        <translation>Das Hintergrundbild %1 wird nicht angenommen: %2.</translation>
    </message>
    <message>
        <source>The background image %1 is not a file that can be read.</source>
        <translation>Das Hintergrundbild %1 ist keine lesbare Datei.</translation>
    </message>
    <message>
        <source>--colour takes NAME=#RRGGBB with a NAME of %1, not &quot;%2&quot;.</source>
        <translation>--colour erwartet NAME=#RRGGBB mit einem NAME aus %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>--photo-size and --no-photo-size are given together.</source>
        <translation>--photo-size und --no-photo-size wurden zusammen angegeben.</translation>
    </message>
    <message>
        <source>--photo-size takes 0 (the photos as they are) or a long edge of %1 to %2 pixels, not &quot;%3&quot;.</source>
        <translation>--photo-size erwartet 0 (die Fotos, wie sie sind) oder eine lange Kante von %1 bis %2 Pixeln, nicht „%3“.</translation>
    </message>
    <message>
        <source>--order takes name or date, not &quot;%1&quot;.</source>
        <translation>--order erwartet name oder date, nicht „%1“.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation>--%1 wurde mehr als einmal angegeben.</translation>
    </message>
    <message>
        <source>--%1 and --no-%1 are given together.</source>
        <translation>--%1 und --no-%1 wurden zusammen angegeben.</translation>
    </message>
    <message>
        <source>--font takes Sans-serif or Serif.</source>
        <translation>--font erwartet Sans-serif oder Serif.</translation>
    </message>
    <message>
        <source>The cover photo %1 is not a file that can be read.</source>
        <translation>Das Titelfoto %1 ist keine lesbare Datei.</translation>
    </message>
    <message>
        <source>The sound file %1 is not a file that can be read.</source>
        <translation>Die Audiodatei %1 ist keine lesbare Datei.</translation>
    </message>
    <message>
        <source>
No answer can be read here, so the answer is No (--yes answers Yes).
</source>
        <translation>
Hier kann keine Antwort gelesen werden, daher lautet die Antwort Nein (--yes antwortet Ja).
</translation>
    </message>
    <message>
        <source> [y/N] </source>
        <translation> [j/N] </translation>
    </message>
    <message>
        <source>y</source>
        <translation>j</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>Not included: %1
</source>
        <translation>Nicht aufgenommen: %1
</translation>
    </message>
    <message>
        <source>one of the pages&apos; colours; NAME is one of %1. May be given more than once</source>
        <translation>eine der Farben der Seiten; NAME ist eine von %1. Kann mehrmals angegeben werden</translation>
    </message>
    <message>
        <source>shows the photos as JPEG copies at most N pixels on their long edge (%1 to %2; 1280, 1600, 2048, 2560 or 3840 suit most screens), turned upright and without the photos&apos; metadata; 0 copies the photos as they are</source>
        <translation>zeigt die Fotos als JPEG-Kopien mit höchstens N Pixeln an der langen Kante (%1 bis %2; 1280, 1600, 2048, 2560 oder 3840 passen zu den meisten Bildschirmen), aufrecht gedreht und ohne die Metadaten der Fotos; 0 kopiert die Fotos, wie sie sind</translation>
    </message>
    <message>
        <source>turns --%1 off, also when the saved defaults have it on</source>
        <translation>schaltet --%1 aus, auch wenn der gespeicherte Standard es einschaltet</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>the album&apos;s title, on each of its pages</source>
        <translation>der Titel des Albums, auf jeder seiner Seiten</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>the folder of the photos: each folder below it that holds photos is a section</source>
        <translation>der Ordner der Fotos: jeder Ordner darunter, der Fotos enthält, ist ein Abschnitt</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>the album&apos;s home page; the album&apos;s folders are made beside it</source>
        <translation>die Startseite des Albums; die Ordner des Albums werden daneben angelegt</translation>
    </message>
    <message>
        <source>a photo for the home page</source>
        <translation>ein Foto für die Startseite</translation>
    </message>
    <message>
        <source>an image behind the pages; --background &quot;&quot; builds without the one saved as the default</source>
        <translation>ein Bild hinter den Seiten; --background &quot;&quot; erstellt ohne das als Standard gespeicherte</translation>
    </message>
    <message>
        <source>a sound the pages play</source>
        <translation>ein Klang, den die Seiten abspielen</translation>
    </message>
    <message>
        <source>plays the sound once, not over and over</source>
        <translation>spielt den Klang einmal, nicht immer wieder</translation>
    </message>
    <message>
        <source>plays the sound on the home page only</source>
        <translation>spielt den Klang nur auf der Startseite</translation>
    </message>
    <message>
        <source>Sans-serif|Serif</source>
        <translation>Sans-serif|Serif</translation>
    </message>
    <message>
        <source>the pages&apos; font</source>
        <translation>die Schrift der Seiten</translation>
    </message>
    <message>
        <source>NAME=#RRGGBB</source>
        <translation>NAME=#RRGGBB</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>copies the photos as they are</source>
        <translation>kopiert die Fotos, wie sie sind</translation>
    </message>
    <message>
        <source>name|date</source>
        <translation>name|date</translation>
    </message>
    <message>
        <source>orders the photos of each section by name, or by the date they were taken, then by file time and name</source>
        <translation>ordnet die Fotos jedes Abschnitts nach Namen oder nach ihrem Aufnahmedatum, dann nach Dateizeit und Name</translation>
    </message>
    <message>
        <source>answers Yes: builds into a folder that is not empty, and makes the folder of FILE if it does not exist</source>
        <translation>antwortet Ja: erstellt das Album auch in einem Ordner, der nicht leer ist, und legt den Ordner von DATEI an, wenn es ihn noch nicht gibt</translation>
    </message>
    <message>
        <source>shows no progress</source>
        <translation>zeigt keinen Fortschritt</translation>
    </message>
    <message>
        <source>shows the progress also when standard error is not a terminal, a line a second</source>
        <translation>zeigt den Fortschritt auch, wenn die Standardfehlerausgabe kein Terminal ist, eine Zeile pro Sekunde</translation>
    </message>
    <message>
        <source>writes every file again, even those that have not changed since the last build</source>
        <translation>schreibt jede Datei neu, auch die seit der letzten Erstellung unveränderten</translation>
    </message>
    <message>
        <source>removes the pages and copies of photos that are no longer in DIR</source>
        <translation>entfernt die Seiten und Fotokopien, die nicht mehr in ORDNER sind</translation>
    </message>
    <message>
        <source>names each file of DIR the album leaves out (not photos or videos)</source>
        <translation>nennt jede Datei in ORDNER, die das Album auslässt (weder Fotos noch Videos)</translation>
    </message>
    <message>
        <source>Usage: lumifolio-cli build --title TEXT --photos DIR --save-as FILE [OPTION]...
  or:  lumifolio-cli --help | --version

Makes an HTML photo album of the photos and videos below DIR, with its home page at FILE.
What is not given (font, colours, background image, options) is the window&apos;s saved default.

Options:
</source>
        <translation>Aufruf: lumifolio-cli build --title TEXT --photos ORDNER --save-as DATEI [OPTION]...
  oder:  lumifolio-cli --help | --version

Erstellt ein HTML-Fotoalbum aus den Fotos und Videos unter ORDNER, mit seiner Startseite
in DATEI. Was nicht angegeben ist (Schrift, Farben, Hintergrundbild, Optionen), ist der im
Fenster gespeicherte Standard.

Optionen:
</translation>
    </message>
    <message>
        <source>--%1 is missing: every build needs it.</source>
        <translation>--%1 fehlt: Jedes Album braucht diese Angabe.</translation>
    </message>
</context>
<context>
    <name>DesignOption</name>
    <message>
        <source>Make &amp;Thumbnails</source>
        <translation>&amp;Miniaturbilder erstellen</translation>
    </message>
    <message>
        <source>makes small copies of the photos that thumbnail pages load in a moment</source>
        <translation>erstellt kleine Kopien der Fotos, die Miniaturbildseiten im Nu laden</translation>
    </message>
    <message>
        <source>Captions f&amp;rom Photos</source>
        <translation>Bild&amp;unterschriften aus den Fotos</translation>
    </message>
    <message>
        <source>fills an empty caption with the photo&apos;s own (EXIF, IPTC or XMP)</source>
        <translation>füllt leere Bildunterschriften aus dem Foto (EXIF, IPTC oder XMP)</translation>
    </message>
    <message>
        <source>&amp;Originals</source>
        <translation>&amp;Originale</translation>
    </message>
    <message>
        <source>also copies the untouched photos into Originals, linked from their pages</source>
        <translation>kopiert auch die unveränderten Fotos nach Originals, verlinkt von ihren Seiten</translation>
    </message>
    <message>
        <source>Order by &amp;Date Taken</source>
        <translation>&amp;Nach Aufnahmedatum ordnen</translation>
    </message>
    <message>
        <source>orders the photos of a section by the date they were taken, then by file time and name</source>
        <translation>ordnet die Fotos eines Abschnitts nach ihrem Aufnahmedatum, dann nach Dateizeit und Name</translation>
    </message>
    <message>
        <source>&amp;Videos</source>
        <translation>&amp;Videos</translation>
    </message>
    <message>
        <source>puts the tree&apos;s videos in the album, each with its page; those browsers cannot play are converted to H.264 MP4</source>
        <translation>nimmt die Videos des Ordnerbaums ins Album auf, jedes mit seiner Seite; was Browser nicht abspielen können, wird in H.264-MP4 umgewandelt</translation>
    </message>
    <message>
        <source>leaves the tree&apos;s videos out of the album</source>
        <translation>lässt die Videos des Ordnerbaums im Album weg</translation>
    </message>
</context>
<context>
    <name>DesignPreview</name>
    <message>
        <source>The design preview cannot be shown: Lumifolio could not create a temporary folder in %1: %2</source>
        <translation>Die Designvorschau kann nicht angezeigt werden: Lumifolio konnte in %1 keinen temporären Ordner anlegen: %2</translation>
    </message>
    <message>
        <source>The design preview cannot be shown. %1</source>
        <translation>Die Designvorschau kann nicht angezeigt werden. %1</translation>
    </message>
    <message>
        <source>Lumifolio could not remove the preview&apos;s temporary folder %1.</source>
        <translation>Lumifolio konnte den temporären Ordner der Vorschau %1 nicht entfernen.</translation>
    </message>
</context>
<context>
    <name>HelpContents</name>
    <message>
        <source>Lumifolio Help</source>
        <translation>Lumifolio-Hilfe</translation>
    </message>
    <message>
        <source>Quick Tutorial</source>
        <translation>Kurzanleitung</translation>
    </message>
    <message>
        <source>1. Give the album a title</source>
        <translation>1. Dem Album einen Titel geben</translation>
    </message>
    <message>
        <source>2. Choose the photos</source>
        <translation>2. Die Fotos wählen</translation>
    </message>
    <message>
        <source>3. Choose where the album goes</source>
        <translation>3. Wählen, wohin das Album kommt</translation>
    </message>
    <message>
        <source>4. Optional extras</source>
        <translation>4. Optionale Extras</translation>
    </message>
    <message>
        <source>5. Choose colours and a font</source>
        <translation>5. Farben und Schrift wählen</translation>
    </message>
    <message>
        <source>6. Preview</source>
        <translation>6. Vorschau</translation>
    </message>
    <message>
        <source>7. Create the album</source>
        <translation>7. Das Album erstellen</translation>
    </message>
    <message>
        <source>8. Look at the album</source>
        <translation>8. Das Album ansehen</translation>
    </message>
    <message>
        <source>9. Add captions</source>
        <translation>9. Bildunterschriften hinzufügen</translation>
    </message>
    <message>
        <source>The Main Window</source>
        <translation>Das Hauptfenster</translation>
    </message>
    <message>
        <source>The album</source>
        <translation>Das Album</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Font Style</source>
        <translation>Schriftstil</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Viewers</source>
        <translation>Betrachter</translation>
    </message>
    <message>
        <source>The progress line</source>
        <translation>Die Fortschrittszeile</translation>
    </message>
    <message>
        <source>Menus, Toolbar and Messages</source>
        <translation>Menüs, Werkzeugleiste und Meldungen</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Menüs</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>When photos are gone</source>
        <translation>Wenn Fotos fehlen</translation>
    </message>
    <message>
        <source>Stopping a build</source>
        <translation>Eine Erstellung abbrechen</translation>
    </message>
    <message>
        <source>The Album Editor</source>
        <translation>Der Albumeditor</translation>
    </message>
    <message>
        <source>Opening an album</source>
        <translation>Ein Album öffnen</translation>
    </message>
    <message>
        <source>Changing a caption</source>
        <translation>Eine Bildunterschrift ändern</translation>
    </message>
    <message>
        <source>Changing a title</source>
        <translation>Einen Titel ändern</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Building the album again</source>
        <translation>Das Album neu erstellen</translation>
    </message>
    <message>
        <source>Saved Defaults</source>
        <translation>Gespeicherte Standardwerte</translation>
    </message>
    <message>
        <source>Save Current Settings As Default</source>
        <translation>Aktuelle Einstellungen als Standard speichern</translation>
    </message>
    <message>
        <source>Restore Original Defaults</source>
        <translation>Ursprüngliche Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Tip of the Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>What an Album Contains</source>
        <translation>Was ein Album enthält</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>Dateien und Ordner</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Abschnitte</translation>
    </message>
    <message>
        <source>The order of photos</source>
        <translation>Die Reihenfolge der Fotos</translation>
    </message>
    <message>
        <source>Photo titles</source>
        <translation>Fototitel</translation>
    </message>
    <message>
        <source>Photos with the same name</source>
        <translation>Fotos mit gleichem Namen</translation>
    </message>
    <message>
        <source>The slide show</source>
        <translation>Die Diashow</translation>
    </message>
    <message>
        <source>Building again</source>
        <translation>Erneut erstellen</translation>
    </message>
    <message>
        <source>Your files are safe</source>
        <translation>Ihre Dateien sind sicher</translation>
    </message>
    <message>
        <source>Memory cards and exFAT or FAT disks</source>
        <translation>Speicherkarten und exFAT- oder FAT-Datenträger</translation>
    </message>
    <message>
        <source>Putting an album on a CD</source>
        <translation>Ein Album auf CD bringen</translation>
    </message>
    <message>
        <source>Building from a Terminal</source>
        <translation>Im Terminal erstellen</translation>
    </message>
    <message>
        <source>Photos and videos from phones</source>
        <translation>Fotos und Videos vom Handy</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Live Photos</source>
        <translation>Live Photos</translation>
    </message>
    <message>
        <source>The place a photo was taken</source>
        <translation>Der Ort der Aufnahme</translation>
    </message>
</context>
<context>
    <name>MissingFolder</name>
    <message>
        <source>The folder %1 does not exist.
Do you want to create it?</source>
        <translation>Der Ordner %1 existiert nicht.
Möchten Sie ihn anlegen?</translation>
    </message>
    <message>
        <source>The folder %1 can&apos;t be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>PickerRules</name>
    <message>
        <source>its name must end in &quot;gif&quot;</source>
        <translation>sein Name muss auf „gif“ enden</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>
DLL Returned=%1</source>
        <translation>
Rückgabewert der DLL=%1</translation>
    </message>
    <message>
        <source>Error Opening Registry Key Entry:
Key/Path=%1</source>
        <translation>Fehler beim Öffnen des Registrierungsschlüssels:
Schlüssel/Pfad=%1</translation>
    </message>
    <message>
        <source>Error Setting Registry Key Entry:
Key=%1</source>
        <translation>Fehler beim Setzen des Registrierungseintrags:
Schlüssel=%1</translation>
    </message>
    <message>
        <source>ODBC Registry</source>
        <translation>ODBC-Registrierung</translation>
    </message>
    <message>
        <source>The saved defaults in %1 cannot be read: %2.
The built-in defaults are used.</source>
        <translation>Die gespeicherten Standardeinstellungen in %1 können nicht gelesen werden: %2.
Die eingebauten Standardeinstellungen werden verwendet.</translation>
    </message>
    <message>
        <source>The saved defaults in %1 are damaged: %2.
The file was moved to %3, and the built-in defaults are used.</source>
        <translation>Die gespeicherten Standardeinstellungen in %1 sind beschädigt: %2.
Die Datei wurde nach %3 verschoben, und die eingebauten Standardeinstellungen werden verwendet.</translation>
    </message>
    <message>
        <source>The saved defaults in %1 are damaged: %2.
The built-in defaults are used.</source>
        <translation>Die gespeicherten Standardeinstellungen in %1 sind beschädigt: %2.
Die eingebauten Standardeinstellungen werden verwendet.</translation>
    </message>
    <message>
        <source>%1 at byte %2</source>
        <translation>%1 bei Byte %2</translation>
    </message>
    <message>
        <source>its values are not laid out as this program keeps them</source>
        <translation>ihre Werte sind nicht so angeordnet, wie dieses Programm sie ablegt</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>lumifolio::AboutBox</name>
    <message>
        <source>Lumifolio icon</source>
        <translation>Lumifolio-Symbol</translation>
    </message>
    <message>
        <source>About Lumifolio</source>
        <translation>Über Lumifolio</translation>
    </message>
    <message>
        <source>Lumifolio Version %1</source>
        <translation>Lumifolio Version %1</translation>
    </message>
    <message>
        <source>Photo albums for disks and CDs, made from your folders of photos.</source>
        <translation>Fotoalben für Datenträger und CDs, erstellt aus Ihren Fotoordnern.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>lumifolio::CaptionDialog</name>
    <message>
        <source>Caption</source>
        <translation>Bildunterschrift</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>lumifolio::EditorWindow</name>
    <message>
        <source>Sorry, the file can&apos;t be saved
to this destination.</source>
        <translation>Die Datei kann leider nicht
an diesem Ziel gespeichert werden.</translation>
    </message>
    <message>
        <source>Lumifolio Page Design Edit</source>
        <translation>Lumifolio – Seiten bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Caption</source>
        <translation>&amp;Bildunterschrift</translation>
    </message>
    <message>
        <source>Edit Caption</source>
        <translation>Bildunterschrift bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>Rename page title</source>
        <translation>Seitentitel umbenennen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Slide Show is disabled in edit mode.</source>
        <translation>Die Diashow ist im Bearbeitungsmodus deaktiviert.</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Möchten Sie die Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>You have not selected a Lumifolio album page.</source>
        <translation>Sie haben keine Seite eines Lumifolio-Albums ausgewählt.</translation>
    </message>
    <message>
        <source>You can only change the caption on a photo page.</source>
        <translation>Die Bildunterschrift lässt sich nur auf einer Fotoseite ändern.</translation>
    </message>
    <message>
        <source>You can only change the title on a photo page.</source>
        <translation>Der Titel lässt sich nur auf einer Fotoseite ändern.</translation>
    </message>
    <message>
        <source>Photgraph Title</source>
        <translation>Fototitel</translation>
    </message>
    <message>
        <source>The page %1 has changed on disk since it was opened.
Replace it with the page shown here?</source>
        <translation>Die Seite %1 wurde auf dem Datenträger geändert, seit sie geöffnet wurde.
Durch die hier gezeigte Seite ersetzen?</translation>
    </message>
</context>
<context>
    <name>lumifolio::HelpWindow</name>
    <message>
        <source>Page not found</source>
        <translation>Seite nicht gefunden</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Page not found&lt;/h2&gt;&lt;p&gt;The help has no page %1.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Seite nicht gefunden&lt;/h2&gt;&lt;p&gt;Die Hilfe hat keine Seite %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Lumifolio Help</source>
        <translation>Lumifolio-Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>The start page of the help</source>
        <translation>Die Startseite der Hilfe</translation>
    </message>
    <message>
        <source>Help not available</source>
        <translation>Hilfe nicht verfügbar</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file could not be found:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Lumifolio may not be installed completely. Installing it again puts the help back.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Die Hilfe ist nicht verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei wurde nicht gefunden:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Lumifolio ist womöglich nicht vollständig installiert. Eine erneute Installation stellt die Hilfe wieder her.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>lumifolio::MainWindow</name>
    <message>
        <source>Lumifolio</source>
        <translation>Lumifolio</translation>
    </message>
    <message>
        <source>The Album Title will appear in the title bar of the album and at the top of each page.</source>
        <translation>Der Albumtitel erscheint in der Titelleiste des Albums und oben auf jeder Seite.</translation>
    </message>
    <message>
        <source>Album Title:</source>
        <translation>Albumtitel:</translation>
    </message>
    <message>
        <source>Reading the photos 88888 of 88888</source>
        <translation>Fotos werden gelesen: 88888 von 88888</translation>
    </message>
    <message>
        <source>Current file</source>
        <translation>Aktuelle Datei</translation>
    </message>
    <message>
        <source>Build progress</source>
        <translation>Fortschritt der Erstellung</translation>
    </message>
    <message>
        <source>about 12 h 55 min left</source>
        <translation>noch etwa 12 h 55 min</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop the build after the file it is writing.</source>
        <translation>Die Erstellung nach der Datei abbrechen, die gerade geschrieben wird.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open for Edit...</source>
        <translation>Zum Bearbeiten ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Album...</source>
        <translation>&amp;Album...</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>&amp;Create Album</source>
        <translation>Album &amp;erstellen</translation>
    </message>
    <message>
        <source>Create Album Again in &amp;Full</source>
        <translation>Album &amp;vollständig neu erstellen</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>Vors&amp;chau</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Save &amp;Current Settings As Default</source>
        <translation>&amp;Aktuelle Einstellungen als Standard speichern</translation>
    </message>
    <message>
        <source>&amp;Restore Original Defaults</source>
        <translation>&amp;Ursprüngliche Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help Topics...</source>
        <translation>&amp;Hilfethemen...</translation>
    </message>
    <message>
        <source>&amp;Quick Tutorial...</source>
        <translation>&amp;Kurzanleitung...</translation>
    </message>
    <message>
        <source>&amp;Tip of the Day...</source>
        <translation>&amp;Tipp des Tages...</translation>
    </message>
    <message>
        <source>A&amp;bout Lumifolio...</source>
        <translation>Ü&amp;ber Lumifolio...</translation>
    </message>
    <message>
        <source>Create album</source>
        <translation>Album erstellen</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Album bearbeiten</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Save current settings as default</source>
        <translation>Aktuelle Einstellungen als Standard speichern</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Pfade</translation>
    </message>
    <message>
        <source>The folder and file name for where you want your album to be created. This should be an empty folder.</source>
        <translation>Ordner und Dateiname, unter denen das Album erstellt werden soll. Dies sollte ein leerer Ordner sein.</translation>
    </message>
    <message>
        <source>The photo you want to appear on the album&apos;s home page. You can leave this blank.</source>
        <translation>Das Foto, das auf der Startseite des Albums erscheinen soll. Sie können dieses Feld leer lassen.</translation>
    </message>
    <message>
        <source>&amp;Photos Folder:</source>
        <translation>&amp;Fotoordner:</translation>
    </message>
    <message>
        <source>The Photos Folder is the folder where your images are organised.</source>
        <translation>Der Fotoordner ist der Ordner, in dem Ihre Bilder geordnet sind.</translation>
    </message>
    <message>
        <source>The Photos Folder is the folder where your image files are organised.</source>
        <translation>Der Fotoordner ist der Ordner, in dem Ihre Bilddateien geordnet sind.</translation>
    </message>
    <message>
        <source>Navigate to the photos folder.</source>
        <translation>Zum Fotoordner navigieren.</translation>
    </message>
    <message>
        <source>Choose the photos folder</source>
        <translation>Fotoordner wählen</translation>
    </message>
    <message>
        <source>Save Album As:</source>
        <translation>Album speichern unter:</translation>
    </message>
    <message>
        <source>Navigate to the save album as folder.</source>
        <translation>Zum Ordner navigieren, in dem das Album gespeichert wird.</translation>
    </message>
    <message>
        <source>Choose where to save the album</source>
        <translation>Wählen, wo das Album gespeichert wird</translation>
    </message>
    <message>
        <source>&amp;Cover Photo:</source>
        <translation>&amp;Titelfoto:</translation>
    </message>
    <message>
        <source>Navigate to the cover folder photo.</source>
        <translation>Zum Titelfoto navigieren.</translation>
    </message>
    <message>
        <source>Choose the cover photo</source>
        <translation>Titelfoto wählen</translation>
    </message>
    <message>
        <source>Background &amp;Image</source>
        <translation>Hinter&amp;grundbild</translation>
    </message>
    <message>
        <source>The pattern you want to appear on photo pages. You can leave this blank.</source>
        <translation>Das Muster, das auf den Fotoseiten erscheinen soll. Sie können dieses Feld leer lassen.</translation>
    </message>
    <message>
        <source>The backgound image you want to appear on photo pages. You can leave this blank.</source>
        <translation>Das Hintergrundbild, das auf den Fotoseiten erscheinen soll. Sie können dieses Feld leer lassen.</translation>
    </message>
    <message>
        <source>Navigate to the backgound image file.</source>
        <translation>Zur Datei des Hintergrundbilds navigieren.</translation>
    </message>
    <message>
        <source>Choose the background image</source>
        <translation>Hintergrundbild wählen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Page &amp;Background:</source>
        <translation>&amp;Seitenhintergrund:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the colour of the page background.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Farbe des Seitenhintergrunds zu wählen.</translation>
    </message>
    <message>
        <source>Select the page backgound colour from the Windows pallette.</source>
        <translation>Die Farbe des Seitenhintergrunds aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Background Colour</source>
        <translation>Hintergrundfarbe wählen</translation>
    </message>
    <message>
        <source>Page background colour</source>
        <translation>Farbe des Seitenhintergrunds</translation>
    </message>
    <message>
        <source>Choose the page background colour</source>
        <translation>Farbe des Seitenhintergrunds wählen</translation>
    </message>
    <message>
        <source>Title Font Colour:</source>
        <translation>Schriftfarbe Titel:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the colour of the title font.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Schriftfarbe des Titels zu wählen.</translation>
    </message>
    <message>
        <source>Select the title font colour from the Windows pallette.</source>
        <translation>Die Schriftfarbe des Titels aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Title Foreground Colour</source>
        <translation>Schriftfarbe des Titels wählen</translation>
    </message>
    <message>
        <source>Title font colour</source>
        <translation>Schriftfarbe des Titels</translation>
    </message>
    <message>
        <source>Choose the title font colour</source>
        <translation>Schriftfarbe des Titels wählen</translation>
    </message>
    <message>
        <source>Section Font Colour:</source>
        <translation>Schriftfarbe Abschnitte:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the section font colour.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Schriftfarbe der Abschnitte zu wählen.</translation>
    </message>
    <message>
        <source>Select the section font colour from the Windows pallette.</source>
        <translation>Die Schriftfarbe der Abschnitte aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Section Foreground Colour</source>
        <translation>Schriftfarbe der Abschnitte wählen</translation>
    </message>
    <message>
        <source>Section font colour</source>
        <translation>Schriftfarbe der Abschnitte</translation>
    </message>
    <message>
        <source>Choose the section font colour</source>
        <translation>Schriftfarbe der Abschnitte wählen</translation>
    </message>
    <message>
        <source>Section Background:</source>
        <translation>Hintergrund Abschnitte:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the section background colour.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Hintergrundfarbe der Abschnitte zu wählen.</translation>
    </message>
    <message>
        <source>Select the section background colour from the Windows pallette.</source>
        <translation>Die Hintergrundfarbe der Abschnitte aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Section Background Colour</source>
        <translation>Hintergrundfarbe der Abschnitte wählen</translation>
    </message>
    <message>
        <source>Section background colour</source>
        <translation>Hintergrundfarbe der Abschnitte</translation>
    </message>
    <message>
        <source>Choose the section background colour</source>
        <translation>Hintergrundfarbe der Abschnitte wählen</translation>
    </message>
    <message>
        <source>Content Font Colour:</source>
        <translation>Schriftfarbe Inhalt:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the content font colour.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Schriftfarbe des Inhalts zu wählen.</translation>
    </message>
    <message>
        <source>Select the content font colour from the Windows pallette.</source>
        <translation>Die Schriftfarbe des Inhalts aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Content Foreground Colour</source>
        <translation>Schriftfarbe des Inhalts wählen</translation>
    </message>
    <message>
        <source>Content font colour</source>
        <translation>Schriftfarbe des Inhalts</translation>
    </message>
    <message>
        <source>Choose the content font colour</source>
        <translation>Schriftfarbe des Inhalts wählen</translation>
    </message>
    <message>
        <source>Content Background:</source>
        <translation>Hintergrund Inhalt:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the content background colour.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Hintergrundfarbe des Inhalts zu wählen.</translation>
    </message>
    <message>
        <source>Select the content background colour from the Windows pallette.</source>
        <translation>Die Hintergrundfarbe des Inhalts aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Content Background Colour</source>
        <translation>Hintergrundfarbe des Inhalts wählen</translation>
    </message>
    <message>
        <source>Content background colour</source>
        <translation>Hintergrundfarbe des Inhalts</translation>
    </message>
    <message>
        <source>Choose the content background colour</source>
        <translation>Hintergrundfarbe des Inhalts wählen</translation>
    </message>
    <message>
        <source>&amp;Link Font Colour:</source>
        <translation>Schriftfarbe &amp;Links:</translation>
    </message>
    <message>
        <source>Click the button on the right to select the  link font colour.</source>
        <translation>Klicken Sie auf die Schaltfläche rechts, um die Schriftfarbe der Links zu wählen.</translation>
    </message>
    <message>
        <source>Select the link font colour from the Windows pallette.</source>
        <translation>Die Schriftfarbe der Links aus der Palette wählen.</translation>
    </message>
    <message>
        <source>Select Link Colour</source>
        <translation>Linkfarbe wählen</translation>
    </message>
    <message>
        <source>Link font colour</source>
        <translation>Schriftfarbe der Links</translation>
    </message>
    <message>
        <source>Choose the link font colour</source>
        <translation>Schriftfarbe der Links wählen</translation>
    </message>
    <message>
        <source>Click the combo box to select the font style.</source>
        <translation>Klicken Sie auf das Auswahlfeld, um den Schriftstil zu wählen.</translation>
    </message>
    <message>
        <source>Font Style:</source>
        <translation>Schriftstil:</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Audio File:</source>
        <translation>Audiodatei:</translation>
    </message>
    <message>
        <source>Choose the audio file</source>
        <translation>Audiodatei wählen</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cover Page Only</source>
        <translation>Nur Startseite</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 Pixel</translation>
    </message>
    <message>
        <source>Viewers</source>
        <translation>Betrachter</translation>
    </message>
    <message>
        <source>The long edge, in pixels, of the photos that the pages show: smaller copies load fast and carry none of the photos&apos; metadata. Original copies the photos as they are.</source>
        <translation>Die lange Kante der Fotos auf den Seiten, in Pixeln: kleinere Kopien laden schnell und tragen keine Metadaten der Fotos. „Original“ kopiert die Fotos, wie sie sind.</translation>
    </message>
    <message>
        <source>Photo Si&amp;ze:</source>
        <translation>Fotog&amp;röße:</translation>
    </message>
    <message>
        <source>The current settings are saved as the default.</source>
        <translation>Die aktuellen Einstellungen sind als Standard gespeichert.</translation>
    </message>
    <message>
        <source>The original defaults are restored.</source>
        <translation>Die ursprünglichen Standardwerte sind wiederhergestellt.</translation>
    </message>
    <message>
        <source>Open Album</source>
        <translation>Album öffnen</translation>
    </message>
    <message>
        <source>Select the images folder</source>
        <translation>Bilderordner wählen</translation>
    </message>
    <message>
        <source>Save Album As</source>
        <translation>Album speichern unter</translation>
    </message>
    <message>
        <source>Select Cover Photo</source>
        <translation>Titelfoto wählen</translation>
    </message>
    <message>
        <source>JPEG Files|*.jpg</source>
        <translation>JPEG-Dateien|*.jpg</translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation>Hintergrundbild wählen</translation>
    </message>
    <message>
        <source>GIF Files|*.gif</source>
        <translation>GIF-Dateien|*.gif</translation>
    </message>
    <message>
        <source>Select Audio File</source>
        <translation>Audiodatei wählen</translation>
    </message>
    <message>
        <source>Sound Files|*.mp3 *.wav *.ogg *.mid *.midi|MP3 Files|*.mp3|WAV Files|*.wav</source>
        <translation>Audiodateien|*.mp3 *.wav *.ogg *.mid *.midi|MP3-Dateien|*.mp3|WAV-Dateien|*.wav</translation>
    </message>
    <message>
        <source>An album is being built. Do you want to stop it and close Lumifolio?</source>
        <translation>Ein Album wird gerade erstellt. Möchten Sie die Erstellung abbrechen und Lumifolio schließen?</translation>
    </message>
    <message>
        <source>HTML Files|*.htm;*.html</source>
        <translation>HTML-Dateien|*.htm;*.html</translation>
    </message>
</context>
<context>
    <name>lumifolio::PicturePreview</name>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
</context>
<context>
    <name>lumifolio::PreviewWindow</name>
    <message>
        <source>Lumifolio Page Design Preview</source>
        <translation>Lumifolio – Vorschau des Seitendesigns</translation>
    </message>
    <message>
        <source>The preview page could not be shown.</source>
        <translation>Die Vorschauseite konnte nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>lumifolio::TipsWindow</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Tip of the Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>Did you know ....</source>
        <translation>Wussten Sie schon ...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation>&amp;Nächster Tipp</translation>
    </message>
    <message>
        <source>&amp;Show Tips at Startup</source>
        <translation>Tipps beim &amp;Start anzeigen</translation>
    </message>
</context>
<context>
    <name>lumifolio::WindowBuildHost</name>
    <message>
        <source>
Do you want to remove it?</source>
        <translation>
Möchten Sie sie entfernen?</translation>
    </message>
    <message>
        <source>
Do you want to remove them?</source>
        <translation>
Möchten Sie sie entfernen?</translation>
    </message>
</context>
</TS>
