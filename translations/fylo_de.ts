<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About this program</source>
        <translation>Über dieses Programm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright (c) 1998 The Fylo authors</source>
        <translation>Copyright (c) 1998 Die Fylo-Autoren</translation>
    </message>
</context>
<context>
    <name>AddEntryDialog</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>AddFolderCommand</name>
    <message>
        <source>Cannot read the folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>add folder %1</source>
        <translation>Ordner %1 hinzufügen</translation>
    </message>
    <message>
        <source>Need non-empty Folder and Group fields</source>
        <translation>Die Felder Ordner und Gruppe dürfen nicht leer sein</translation>
    </message>
    <message numerus="yes">
        <source>%n rows added</source>
        <comment>%n row added</comment>
        <translation>
            <numerusform>%Ln Zeile hinzugefügt</numerusform>
            <numerusform>%Ln Zeilen hinzugefügt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n duplicates skipped</source>
        <comment>%n duplicate skipped</comment>
        <translation>
            <numerusform>%Ln doppelter Eintrag übersprungen</numerusform>
            <numerusform>%Ln doppelte Einträge übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names shortened to fit</source>
        <comment>%n name shortened to fit</comment>
        <translation>
            <numerusform>%Ln Name passend gekürzt</numerusform>
            <numerusform>%Ln Namen passend gekürzt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names with characters replaced</source>
        <comment>%n name with characters replaced</comment>
        <translation>
            <numerusform>%Ln Name mit ersetzten Zeichen</numerusform>
            <numerusform>%Ln Namen mit ersetzten Zeichen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read:</source>
        <comment>%n folder could not be read:</comment>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden:</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <comment>and %n more</comment>
        <translation>
            <numerusform>und %Ln weiterer</numerusform>
            <numerusform>und %Ln weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AddFolderDialog</name>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Include &amp;subfolders</source>
        <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Include &amp;hidden files</source>
        <translation>&amp;Versteckte Dateien einbeziehen</translation>
    </message>
    <message>
        <source>Follow symbolic &amp;links</source>
        <translation>Symbolischen &amp;Links folgen</translation>
    </message>
    <message>
        <source>*.mp3;*.flac  (empty: every file)</source>
        <translation>*.mp3;*.flac  (leer: alle Dateien)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Folder</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Gruppe</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Name pattern</source>
        <translation>&amp;Namensmuster</translation>
    </message>
</context>
<context>
    <name>AddGroupDialog</name>
    <message>
        <source>Add group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
</context>
<context>
    <name>AddLongEntryDialog</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>BarChart</name>
    <message>
        <source>No entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>%1, %2 entries</source>
        <translation>%1, %2 Einträge</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>CatalogDocument</name>
    <message>
        <source>Cannot save the catalog as</source>
        <translation>Der Katalog kann nicht gespeichert werden als</translation>
    </message>
    <message>
        <source>That is the name of its group file</source>
        <translation>Das ist der Name seiner Gruppendatei</translation>
    </message>
    <message>
        <source>restore the recovery copy</source>
        <translation>Wiederherstellungskopie einspielen</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>File name too long (more than %1 bytes)</source>
        <translation>Dateiname zu lang (mehr als %1 Bytes)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been opened again from its file</source>
        <translation>„%1“ wurde erneut aus seiner Datei geöffnet</translation>
    </message>
    <message>
        <source>Cannot find the catalog</source>
        <translation>Der Katalog wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Remove it from the list of recent catalogs?</source>
        <translation>Aus der Liste der zuletzt geöffneten Kataloge entfernen?</translation>
    </message>
    <message>
        <source>OK to truncate filename?</source>
        <translation>Dateinamen kürzen?</translation>
    </message>
    <message>
        <source>Unable to save file</source>
        <translation>Datei kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The last save of &quot;%1&quot; was interrupted.</source>
        <translation>Das letzte Speichern von „%1“ wurde unterbrochen.</translation>
    </message>
    <message>
        <source>It has been completed: the catalog and its group file are both the saved ones.</source>
        <translation>Es wurde abgeschlossen: Katalog und Gruppendatei sind beide die gespeicherten.</translation>
    </message>
    <message>
        <source>It has been undone: the catalog and its group file are both as they were before it.</source>
        <translation>Es wurde rückgängig gemacht: Katalog und Gruppendatei sind beide wie zuvor.</translation>
    </message>
    <message>
        <source>Its temporary files were removed: the catalog and its group file are as they were before it.</source>
        <translation>Seine temporären Dateien wurden entfernt: Katalog und Gruppendatei sind wie zuvor.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not look like a catalog.<byte value="xd"/>Saving replaces it with the rows shown. Save it?</source>
        <translation>„%1“ sieht nicht wie ein Katalog aus.<byte value="xd"/>Speichern ersetzt die Datei durch die angezeigten Zeilen. Speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not look like a catalog (it holds NUL bytes or lines longer than 255 bytes): saving it would change it.</source>
        <translation>„%1“ sieht nicht wie ein Katalog aus (die Datei enthält NUL-Bytes oder Zeilen mit mehr als 255 Bytes): Speichern würde sie verändern.</translation>
    </message>
    <message>
        <source>a new catalog</source>
        <translation>einem neuen Katalog</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 were kept in a recovery copy (%2).</source>
        <translation>Ungespeicherte Änderungen an %1 wurden in einer Wiederherstellungskopie aufbewahrt (%2).</translation>
    </message>
    <message>
        <source>Restore them, discard the copy, or keep it for later?</source>
        <translation>Wiederherstellen, die Kopie verwerfen oder für später aufbewahren?</translation>
    </message>
    <message numerus="yes">
        <source>Not enough memory to open &quot;%1&quot; (%n rows)</source>
        <comment>Not enough memory to open &quot;%1&quot; (%n row)</comment>
        <translation>
            <numerusform>Nicht genug Speicher, um „%1“ zu öffnen (%Ln Zeile)</numerusform>
            <numerusform>Nicht genug Speicher, um „%1“ zu öffnen (%Ln Zeilen)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows</source>
        <comment>%n row</comment>
        <translation>
            <numerusform>%Ln Zeile</numerusform>
            <numerusform>%Ln Zeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n groups</source>
        <comment>%n group</comment>
        <translation>
            <numerusform>%Ln Gruppe</numerusform>
            <numerusform>%Ln Gruppen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 of the recovery copy do not fit a catalog of its kind (a line break, another width, a repeated row) and were left out.</source>
        <translation>%1 und %2 der Wiederherstellungskopie passen nicht zu einem Katalog ihrer Art (ein Zeilenumbruch, eine andere Breite, eine wiederholte Zeile) und wurden ausgelassen.</translation>
    </message>
    <message numerus="yes">
        <source>%n group rows</source>
        <comment>%n group row</comment>
        <translation>
            <numerusform>%Ln Gruppenzeile</numerusform>
            <numerusform>%Ln Gruppenzeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>It cannot be restored. Delete it? (Cancel keeps it as &quot;%1&quot;.)</source>
        <translation>Sie kann nicht wiederhergestellt werden. Löschen? (Abbrechen behält sie als „%1“.)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read whole when the catalog was opened.<byte value="xd"/>Replace it with the places known now? Cancel saves the catalog and leaves it as it is.</source>
        <translation>„%1“ konnte beim Öffnen des Katalogs nicht ganz gelesen werden.<byte value="xd"/>Durch die jetzt bekannten Fundorte ersetzen? Abbrechen speichert den Katalog und lässt die Datei, wie sie ist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program since it was opened here.</source>
        <translation>„%1“ wurde seit dem Öffnen hier von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Merge: keep its changes and the changes made here.</source>
        <translation>Zusammenführen: seine Änderungen und die hier gemachten behalten.</translation>
    </message>
    <message>
        <source>Overwrite: save only the rows shown here, dropping its changes.</source>
        <translation>Überschreiben: nur die hier angezeigten Zeilen speichern und seine Änderungen verwerfen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was rewritten where it stood, so the catalog as it was opened here is gone and the changes cannot be merged.</source>
        <translation>„%1“ wurde an Ort und Stelle neu geschrieben; der Katalog, wie er hier geöffnet wurde, ist nicht mehr da, und die Änderungen können nicht zusammengeführt werden.</translation>
    </message>
    <message>
        <source>Overwrite its changes?</source>
        <translation>Seine Änderungen überschreiben?</translation>
    </message>
    <message>
        <source>merge the changes another program saved</source>
        <translation>die von einem anderen Programm gespeicherten Änderungen zusammenführen</translation>
    </message>
    <message>
        <source>The changes another program saved to &quot;%1&quot; were merged with the changes made here: %2.</source>
        <translation>Die Änderungen, die ein anderes Programm in „%1“ gespeichert hat, wurden mit den hier gemachten zusammengeführt: %2.</translation>
    </message>
    <message>
        <source>%1 added, %2 deleted</source>
        <translation>%1 hinzugefügt, %2 gelöscht</translation>
    </message>
    <message>
        <source>Undo takes the merge back.</source>
        <translation>Rückgängig nimmt das Zusammenführen zurück.</translation>
    </message>
</context>
<context>
    <name>ChangeEntryDialog</name>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>ChangeGroupDialog</name>
    <message>
        <source>Change group</source>
        <translation>Gruppe ändern</translation>
    </message>
</context>
<context>
    <name>ChangeLongEntryDialog</name>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>ChosenFile</name>
    <message>
        <source>Path does not exist.
Check the path and try again.</source>
        <translation>Der Pfad existiert nicht.
Prüfen Sie den Pfad und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>This file does not exist.
Create the file?</source>
        <translation>Diese Datei existiert nicht.
Datei anlegen?</translation>
    </message>
</context>
<context>
    <name>DeleteGroupDialog</name>
    <message>
        <source>Delete group</source>
        <translation>Gruppe löschen</translation>
    </message>
</context>
<context>
    <name>DetailsPane</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Places of the selected entry</source>
        <translation>Fundorte des gewählten Eintrags</translation>
    </message>
    <message>
        <source>%1: no places recorded</source>
        <translation>%1: keine Fundorte verzeichnet</translation>
    </message>
    <message>
        <source>%1: 1 place</source>
        <translation>%1: 1 Fundort</translation>
    </message>
    <message>
        <source>%1: %2 places</source>
        <translation>%1: %2 Fundorte</translation>
    </message>
    <message>
        <source>No entry selected</source>
        <translation>Kein Eintrag gewählt</translation>
    </message>
    <message>
        <source>%1: reading where the files lie...</source>
        <translation>%1: lese, wo die Dateien liegen...</translation>
    </message>
</context>
<context>
    <name>DropFiles</name>
    <message numerus="yes">
        <source>add %n dropped files</source>
        <comment>add %n dropped file</comment>
        <translation>
            <numerusform>%Ln abgelegte Datei hinzufügen</numerusform>
            <numerusform>%Ln abgelegte Dateien hinzufügen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DuplicatesModel</name>
    <message>
        <source>(root)</source>
        <translation>(Wurzel)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n copies)</source>
        <translation>
            <numerusform>%1 (%Ln Kopie)</numerusform>
            <numerusform>%1 (%Ln Kopien)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 bytes all copies but one take</source>
        <translation>%1 Bytes belegen alle Kopien bis auf eine</translation>
    </message>
    <message>
        <source>%1 spare</source>
        <translation>%1 überzählig</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>DuplicatesWindow</name>
    <message>
        <source>Duplicates</source>
        <translation>Doppelte Einträge</translation>
    </message>
    <message>
        <source>Same file when</source>
        <translation>Gleiche Datei, wenn</translation>
    </message>
    <message>
        <source>Name and size are the same</source>
        <translation>Name und Größe gleich sind</translation>
    </message>
    <message>
        <source>Name, size and modification time are the same</source>
        <translation>Name, Größe und Änderungszeit gleich sind</translation>
    </message>
    <message>
        <source>Name is the same</source>
        <translation>der Name gleich ist</translation>
    </message>
    <message>
        <source>Same &amp;file when:</source>
        <translation>Gleiche &amp;Datei, wenn:</translation>
    </message>
    <message>
        <source>Only in groups</source>
        <translation>Nur in Gruppen</translation>
    </message>
    <message>
        <source>all groups; or identifiers such as B07 B08</source>
        <translation>alle Gruppen; oder Kennungen wie B07 B08</translation>
    </message>
    <message>
        <source>Only in &amp;groups:</source>
        <translation>Nur in &amp;Gruppen:</translation>
    </message>
    <message>
        <source>Duplicate sets</source>
        <translation>Sätze doppelter Einträge</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Export duplicates</source>
        <translation>Doppelte Einträge exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose the rule and press Search.</source>
        <translation>Wählen Sie die Regel und drücken Sie Suchen.</translation>
    </message>
    <message>
        <source>No duplicates.</source>
        <translation>Keine doppelten Einträge.</translation>
    </message>
    <message numerus="yes">
        <source>%n sets, %1 copies; all copies but one take %2.</source>
        <translation>
            <numerusform>%Ln Satz, %1 Kopien; alle Kopien bis auf eine belegen %2.</numerusform>
            <numerusform>%Ln Sätze, %1 Kopien; alle Kopien bis auf eine belegen %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>The catalog has changed since: search again to bring the sets up to date.</source>
        <translation>Der Katalog hat sich seitdem geändert: suchen Sie erneut, um die Sätze zu aktualisieren.</translation>
    </message>
</context>
<context>
    <name>EditForms</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>EntryCommands</name>
    <message>
        <source>Cannot add:</source>
        <translation>Hinzufügen nicht möglich:</translation>
    </message>
    <message>
        <source>Cannot change to:</source>
        <translation>Ändern nicht möglich in:</translation>
    </message>
    <message>
        <source>Entry already exists.</source>
        <translation>Der Eintrag existiert bereits.</translation>
    </message>
    <message>
        <source>add</source>
        <translation>hinzufügen</translation>
    </message>
    <message>
        <source>change</source>
        <translation>ändern</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Need non-empty Name and Group fields</source>
        <translation>Die Felder Name und Gruppe dürfen nicht leer sein</translation>
    </message>
</context>
<context>
    <name>EntryDeleteForm</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Erw.:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
</context>
<context>
    <name>EntryForm</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Ext</source>
        <translation>Erw.</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Erw.:</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot create file</source>
        <translation>Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>Datei kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>FindFileDialog</name>
    <message>
        <source>Find file</source>
        <translation>Datei suchen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>FindGroupDialog</name>
    <message>
        <source>Find group</source>
        <translation>Gruppe suchen</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
</context>
<context>
    <name>FindLongFileDialog</name>
    <message>
        <source>Find file</source>
        <translation>Datei suchen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ignore case</source>
        <translation>Groß-/Kleinschreibung ignorieren</translation>
    </message>
</context>
<context>
    <name>FolderModel</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Size with sub-folders</source>
        <translation>Größe mit Unterordnern</translation>
    </message>
    <message>
        <source>Files with sub-folders</source>
        <translation>Dateien mit Unterordnern</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>FoldersView</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>Fonts</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Window text</source>
        <translation>Fenstertext</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
</context>
<context>
    <name>GroupCommands</name>
    <message>
        <source>&quot;%1&quot; is no group: a group is a letter and two digits, such as A12, or one the catalog holds</source>
        <translation>„%1“ ist keine Gruppe: eine Gruppe ist ein Buchstabe mit zwei Ziffern, etwa A12, oder eine, die der Katalog enthält</translation>
    </message>
</context>
<context>
    <name>GroupDeleteForm</name>
    <message>
        <source>Identifier:</source>
        <translation>Kennung:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
</context>
<context>
    <name>GroupForm</name>
    <message>
        <source>Identifier:</source>
        <translation>Kennung:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
</context>
<context>
    <name>GroupListDialog</name>
    <message>
        <source>Group list</source>
        <translation>Gruppenliste</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>Schrift&amp;art...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>GroupTableEdit</name>
    <message>
        <source>group list changes</source>
        <translation>Änderungen der Gruppenliste</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Fylo Help</source>
        <translation>Fylo-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Fylo Help - %1</source>
        <translation>Fylo-Hilfe - %1</translation>
    </message>
</context>
<context>
    <name>ListFilter</name>
    <message>
        <source>Fi&amp;lter:</source>
        <translation>Fi&amp;lter:</translation>
    </message>
    <message>
        <source>%1 of %2 entries</source>
        <translation>%1 von %2 Einträgen</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <source>text, *.ext wildcard, re: expression, or in: folder</source>
        <translation>Text, *.erw Platzhalter, re: Ausdruck oder in: Ordner</translation>
    </message>
</context>
<context>
    <name>MainDocumentHost</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Keep for later</source>
        <translation>&amp;Für später aufbewahren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>the entry does not match the filter and is not shown</source>
        <translation>der Eintrag passt nicht zum Filter und wird nicht angezeigt</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Zusammenführen</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>&amp;Überschreiben</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Filename Ext Grp Group description</source>
        <translation>Name     Erw Grp Gruppenbeschreibung</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>HTML page (*.html *.htm)</source>
        <translation>HTML-Seite (*.html *.htm)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Path does not exist.
Check the path and try again.</source>
        <translation>Der Pfad existiert nicht.
Prüfen Sie den Pfad und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nichts wiederherzustellen</translation>
    </message>
    <message>
        <source>Add dropped files</source>
        <translation>Abgelegte Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Group of the dropped file:</source>
        <translation>Gruppe der abgelegten Datei:</translation>
    </message>
    <message numerus="yes">
        <source>Group of the %n dropped files:</source>
        <translation>
            <numerusform>Gruppe der %Ln abgelegten Datei:</numerusform>
            <numerusform>Gruppe der %Ln abgelegten Dateien:</numerusform>
        </translation>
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
        <source>&amp;Dos name catalog</source>
        <translation>&amp;DOS-Namen-Katalog</translation>
    </message>
    <message>
        <source>&amp;Long name catalog</source>
        <translation>&amp;Lange-Namen-Katalog</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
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
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;folder...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Group list</source>
        <translation>&amp;Gruppenliste</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Find &amp;file...</source>
        <translation>&amp;Datei suchen...</translation>
    </message>
    <message>
        <source>Find &amp;group...</source>
        <translation>&amp;Gruppe suchen...</translation>
    </message>
    <message>
        <source>Find &amp;again</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Fi&amp;lter...</source>
        <translation>&amp;Filter...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Group &amp;order</source>
        <translation>Gruppen&amp;reihenfolge</translation>
    </message>
    <message>
        <source>&amp;Tool bar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Header</source>
        <translation>&amp;Kopfzeile</translation>
    </message>
    <message>
        <source>&amp;Status bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>H&amp;ints</source>
        <translation>&amp;Tipps</translation>
    </message>
    <message>
        <source>Save &amp;position</source>
        <translation>&amp;Position speichern</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>Schrift&amp;art...</translation>
    </message>
    <message>
        <source>St&amp;atistics...</source>
        <translation>Stat&amp;istik...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>G&amp;eneral information</source>
        <translation>&amp;Allgemeine Informationen</translation>
    </message>
    <message>
        <source>&amp;Main datafile</source>
        <translation>&amp;Hauptdatei</translation>
    </message>
    <message>
        <source>&amp;Group datafile</source>
        <translation>&amp;Gruppendatei</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Group list</source>
        <translation>Gruppenliste</translation>
    </message>
    <message>
        <source>Group Order</source>
        <translation>Gruppenreihenfolge</translation>
    </message>
    <message>
        <source>Find file</source>
        <translation>Datei suchen</translation>
    </message>
    <message>
        <source>Find group</source>
        <translation>Gruppe suchen</translation>
    </message>
    <message>
        <source>Find again</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Group order</source>
        <translation>Gruppenreihenfolge</translation>
    </message>
    <message>
        <source>Filename order</source>
        <translation>Dateinamenreihenfolge</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Toggle group order display</source>
        <translation>Gruppenreihenfolge ein/aus</translation>
    </message>
    <message>
        <source>Edit group list</source>
        <translation>Gruppenliste bearbeiten</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Tipps</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Catalog entries</source>
        <translation>Katalogeinträge</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Places of the selected entry</source>
        <translation>Fundorte des gewählten Eintrags</translation>
    </message>
    <message>
        <source>&amp;Details pane</source>
        <translation>&amp;Detailbereich</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Enthaltenden Ordner öffnen</translation>
    </message>
    <message>
        <source>1 place</source>
        <translation>1 Fundort</translation>
    </message>
    <message>
        <source>%1 places</source>
        <translation>%1 Fundorte</translation>
    </message>
    <message>
        <source>No file manager could show the folder %1.</source>
        <translation>Kein Dateimanager konnte den Ordner %1 anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Duplicates...</source>
        <translation>D&amp;oppelte Einträge...</translation>
    </message>
    <message>
        <source>Fold&amp;ers</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a catalog or a group file. Exporting to it replaces its rows with the exported text.
Replace it?</source>
        <translation>„%1“ ist ein Katalog oder eine Gruppendatei. Der Export dorthin ersetzt seine Zeilen durch den exportierten Text.
Ersetzen?</translation>
    </message>
    <message>
        <source>No group of this catalog was read from a folder.<byte value="xd"/>Add folder reads one.</source>
        <translation>Keine Gruppe dieses Katalogs wurde aus einem Ordner gelesen.<byte value="xd"/>Ordner hinzufügen liest eine ein.</translation>
    </message>
    <message>
        <source>Update group from folder</source>
        <translation>Gruppe aus Ordner aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Group to read again:</source>
        <translation>Neu einzulesende &amp;Gruppe:</translation>
    </message>
    <message>
        <source>U&amp;pdate group from folder...</source>
        <translation>Gruppe aus Ordner a&amp;ktualisieren...</translation>
    </message>
    <message>
        <source>&amp;One line per entry, without the places</source>
        <translation>&amp;Eine Zeile je Eintrag, ohne die Fundorte</translation>
    </message>
</context>
<context>
    <name>MaskEdit</name>
    <message>
        <source>Invalid input value. Use Esc to abandon changes</source>
        <translation>Ungültige Eingabe. Mit Esc die Änderungen verwerfen</translation>
    </message>
    <message>
        <source>This group&apos;s identifier is not a letter and two digits; it is kept as it is</source>
        <translation>Die Kennung dieser Gruppe ist kein Buchstabe mit zwei Ziffern; sie bleibt, wie sie ist</translation>
    </message>
</context>
<context>
    <name>PlaceLineModel</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Datenträger</translation>
    </message>
</context>
<context>
    <name>Places</name>
    <message>
        <source>The folder %1 is not on the disk any more.<byte value="xd"/>It was there when the disk %2 was read.</source>
        <translation>Der Ordner %1 ist nicht mehr auf dem Datenträger.<byte value="xd"/>Er war da, als der Datenträger %2 gelesen wurde.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be reached.<byte value="xd"/>Attach the disk %2 and try again.</source>
        <translation>Der Ordner %1 ist nicht erreichbar.<byte value="xd"/>Schließen Sie den Datenträger %2 an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Where the group&apos;s files were read from is not recorded.<byte value="xd"/>The disk is %1.</source>
        <translation>Wo die Dateien der Gruppe gelesen wurden, ist nicht verzeichnet.<byte value="xd"/>Der Datenträger ist %1.</translation>
    </message>
</context>
<context>
    <name>PlacesFile</name>
    <message>
        <source>&quot;%1&quot; is not a places file: where the files lie is not known.</source>
        <translation>„%1“ ist keine Fundortdatei: Wo die Dateien liegen, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written by a later version (places file version %2): where the files lie is not shown.</source>
        <translation>„%1“ wurde von einer späteren Version geschrieben (Fundortdatei-Version %2): Wo die Dateien liegen, wird nicht gezeigt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2 (the first is line %3). The places of the other lines are shown.</source>
        <translation>„%1“ ist beschädigt: %2 (die erste ist Zeile %3). Die Fundorte der übrigen Zeilen werden gezeigt.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines could not be read</source>
        <comment>%n line could not be read</comment>
        <translation>
            <numerusform>%Ln Zeile konnte nicht gelesen werden</numerusform>
            <numerusform>%Ln Zeilen konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryCopies</name>
    <message>
        <source>Cannot read the recovery copy &quot;%1&quot;. It is damaged or cut short</source>
        <translation>Die Wiederherstellungskopie „%1“ kann nicht gelesen werden. Sie ist beschädigt oder unvollständig</translation>
    </message>
</context>
<context>
    <name>RowFilter</name>
    <message>
        <source>Invalid expression at character %1: %2</source>
        <translation>Ungültiger Ausdruck bei Zeichen %1: %2</translation>
    </message>
    <message>
        <source>The expression is too complex: it gave up on a row</source>
        <translation>Der Ausdruck ist zu komplex: er hat bei einer Zeile aufgegeben</translation>
    </message>
</context>
<context>
    <name>RowLayout</name>
    <message>
        <source>Filename</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ext</source>
        <translation>Erw</translation>
    </message>
    <message>
        <source>Grp</source>
        <translation>Grp</translation>
    </message>
    <message>
        <source>Group description</source>
        <translation>Gruppenbeschreibung</translation>
    </message>
</context>
<context>
    <name>ScanProgressDialog</name>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Files found:</source>
        <translation>Gefundene Dateien:</translation>
    </message>
    <message>
        <source>Rows to add:</source>
        <translation>Hinzuzufügende Zeilen:</translation>
    </message>
    <message>
        <source>Reading:</source>
        <translation>Lese:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
</context>
<context>
    <name>SearchCommands</name>
    <message>
        <source>after current row</source>
        <translation>nach der aktuellen Zeile</translation>
    </message>
    <message>
        <source>No files matching</source>
        <translation>Keine passenden Dateien</translation>
    </message>
    <message>
        <source>No groups matching</source>
        <translation>Keine passenden Gruppen</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Entries:</source>
        <translation>Einträge:</translation>
    </message>
    <message>
        <source>Groups in the table:</source>
        <translation>Gruppen in der Tabelle:</translation>
    </message>
    <message>
        <source>Groups used:</source>
        <translation>Verwendete Gruppen:</translation>
    </message>
    <message>
        <source>Entries of groups not in the table:</source>
        <translation>Einträge von Gruppen, die nicht in der Tabelle stehen:</translation>
    </message>
    <message>
        <source>Rows that do not fit their layout:</source>
        <translation>Zeilen, die nicht zum Zeilenaufbau passen:</translation>
    </message>
    <message>
        <source>Rows that differ only in letter case:</source>
        <translation>Zeilen, die sich nur in Groß-/Kleinschreibung unterscheiden:</translation>
    </message>
    <message>
        <source>Entries per &amp;group</source>
        <translation>Einträge je &amp;Gruppe</translation>
    </message>
    <message>
        <source>Entries per e&amp;xtension</source>
        <translation>Einträge je &amp;Erweiterung</translation>
    </message>
    <message>
        <source>other groups</source>
        <translation>andere Gruppen</translation>
    </message>
    <message>
        <source>(no group)</source>
        <translation>(keine Gruppe)</translation>
    </message>
    <message>
        <source>other extensions</source>
        <translation>andere Erweiterungen</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Bytes per group</source>
        <translation>Bytes je Gruppe</translation>
    </message>
    <message>
        <source>Bytes per extension</source>
        <translation>Bytes je Erweiterung</translation>
    </message>
    <message>
        <source>Bytes per g&amp;roup</source>
        <translation>Bytes je G&amp;ruppe</translation>
    </message>
    <message>
        <source>Bytes per ex&amp;tension</source>
        <translation>Bytes je Erwei&amp;terung</translation>
    </message>
    <message>
        <source>The files the places record: %1 places, %2</source>
        <translation>Die Dateien der Fundorte: %1 Fundorte, %2</translation>
    </message>
</context>
<context>
    <name>UpdateGroupCommand</name>
    <message>
        <source>update group %1</source>
        <translation>Gruppe %1 aktualisieren</translation>
    </message>
    <message numerus="yes">
        <source>%n files new</source>
        <comment>%n file new</comment>
        <translation>
            <numerusform>%Ln Datei neu</numerusform>
            <numerusform>%Ln Dateien neu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files gone</source>
        <comment>%n file gone</comment>
        <translation>
            <numerusform>%Ln Datei verschwunden</numerusform>
            <numerusform>%Ln Dateien verschwunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files changed</source>
        <comment>%n file changed</comment>
        <translation>
            <numerusform>%Ln Datei geändert</numerusform>
            <numerusform>%Ln Dateien geändert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files unchanged</source>
        <comment>%n file unchanged</comment>
        <translation>
            <numerusform>%Ln Datei unverändert</numerusform>
            <numerusform>%Ln Dateien unverändert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows added</source>
        <comment>%n row added</comment>
        <translation>
            <numerusform>%Ln Zeile hinzugefügt</numerusform>
            <numerusform>%Ln Zeilen hinzugefügt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows removed</source>
        <comment>%n row removed</comment>
        <translation>
            <numerusform>%Ln Zeile entfernt</numerusform>
            <numerusform>%Ln Zeilen entfernt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read:</source>
        <comment>%n folder could not be read:</comment>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden:</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden:</numerusform>
        </translation>
    </message>
</context>
</TS>
