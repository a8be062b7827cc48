<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Album</name>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) in this album carry the place they were taken; choose a Photo Size to leave it out.</source>
        <translation>
            <numerusform>%n photo in this album carries the place it was taken; choose a Photo Size to leave it out.</numerusform>
            <numerusform>%n photos in this album carry the place they were taken; choose a Photo Size to leave it out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s) in this album carry the place they were taken; choose a Photo Size to leave it out.</source>
        <translation>
            <numerusform>%n video in this album carries the place it was taken; choose a Photo Size to leave it out.</numerusform>
            <numerusform>%n videos in this album carry the place they were taken; choose a Photo Size to leave it out.</numerusform>
        </translation>
    </message>
</context>
</TS>
