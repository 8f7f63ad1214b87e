<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Fields</name>
    <message>
        <source>Logo Display For Page</source>
        <translation>Logo im Display</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>eingeschaltet</translation>
    </message>
    <message>
        <source>Mail Drop</source>
        <translation>Mailbox</translation>
    </message>
    <message>
        <source>Function Type</source>
        <translation>Meldungstyp</translation>
    </message>
    <message>
        <source>Show Source</source>
        <translation>Quellenname anzeigen</translation>
    </message>
    <message>
        <source>Source Label</source>
        <translation>Quellenname</translation>
    </message>
    <message>
        <source>Alert Type</source>
        <translation>Alarmart</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>Vibration</translation>
    </message>
    <message>
        <source>Alert Length</source>
        <translation>Alarmdauer</translation>
    </message>
    <message>
        <source>BPS Select</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>RF Frequency</source>
        <translation>HF-Frequenz</translation>
    </message>
    <message>
        <source>Signal Inverse</source>
        <translation>Signal invertiert</translation>
    </message>
    <message>
        <source>Enable Manual Prog.</source>
        <translation>Handprogrammierung</translation>
    </message>
    <message>
        <source>Enable Air Program</source>
        <translation>Funkprogrammierung</translation>
    </message>
    <message>
        <source>Language Select</source>
        <translation>Menüsprache</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Air Password</source>
        <translation>Funk-Passwort</translation>
    </message>
    <message>
        <source>LCD Level</source>
        <translation>LCD-Kontrast</translation>
    </message>
    <message>
        <source>Msg Start Position</source>
        <translation>Meldungsbeginn</translation>
    </message>
    <message>
        <source>UnRead Alarm</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Sequential Time</source>
        <translation>Folgezeit</translation>
    </message>
    <message>
        <source>Range Icon Time</source>
        <translation>Funkloch-Anzeige</translation>
    </message>
    <message>
        <source>Enable Battery Voltage Check</source>
        <translation>Batteriespannung überwachen</translation>
    </message>
    <message>
        <source>Enable UnRead Alarm</source>
        <translation>Erinnerung an Ungelesenes</translation>
    </message>
    <message>
        <source>UnRead Vibrate Enable</source>
        <translation>Erinnerung mit Vibration</translation>
    </message>
    <message>
        <source>DD/MM Display</source>
        <translation>Datum als TT/MM</translation>
    </message>
    <message>
        <source>12/24 Hour</source>
        <translation>12/24 Stunden</translation>
    </message>
    <message>
        <source>Enable Mail Drop Menu</source>
        <translation>Mailbox-Menü einschalten</translation>
    </message>
    <message>
        <source>Air Delete Message</source>
        <translation>Löschen über Funk</translation>
    </message>
    <message>
        <source>Msg Rcv BackLight On</source>
        <translation>Licht bei Meldungseingang</translation>
    </message>
    <message>
        <source>Numeric Chars Type [ABCDE]</source>
        <translation>Sonderzeichen als [ABCDE]</translation>
    </message>
</context>
<context>
    <name>FrequencyEntry</name>
    <message>
        <source>Invalid input value.  Use escape key to abandon changes</source>
        <translation>Ungültige Eingabe. Esc verwirft die Änderung</translation>
    </message>
</context>
<context>
    <name>Glossary</name>
    <message>
        <source>pager</source>
        <extracomment>The radio pager this program configures.</extracomment>
        <translatorcomment>Meldeempfänger überall, wo das Gerät gemeint ist (so heißt es im BOS-Funk; nicht &quot;Pager&quot;, nicht &quot;Funkrufempfänger&quot;). Englisch &quot;Page&quot; in alten Texten meint ebenfalls den Meldeempfänger.</translatorcomment>
        <translation>Meldeempfänger</translation>
    </message>
    <message>
        <source>ID</source>
        <extracomment>An address the pager answers to (its RIC), ID1 to ID6.</extracomment>
        <translatorcomment>Bleibt ID (die RIC des Meldeempfängers); ID1 bis ID6 nie übersetzen, das Programm nummeriert die Seiten danach.</translatorcomment>
        <translation>ID</translation>
    </message>
    <message>
        <source>function</source>
        <extracomment>FUN-A to FUN-D: the four POCSAG function codes an ID can be called with.</extracomment>
        <translatorcomment>FUN-A bis FUN-D bleiben; im Text &quot;Funktion A&quot;.</translatorcomment>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>alert</source>
        <extracomment>How the pager makes a call known: a tone, vibration or both.</extracomment>
        <translatorcomment>Alarmart (Ton, Vibration), Alarmdauer.</translatorcomment>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>source label</source>
        <extracomment>The name the pager shows for where a call came from.</extracomment>
        <translation>Quellenname</translation>
    </message>
    <message>
        <source>mail drop</source>
        <extracomment>A store of information messages that a new one replaces.</extracomment>
        <translatorcomment>Die Mailbox des Meldeempfängers (Infodienst-Speicher).</translatorcomment>
        <translation>Mailbox</translation>
    </message>
    <message>
        <source>over the air</source>
        <extracomment>Done by a message sent to the pager by radio, not by cable.</extracomment>
        <translation>über Funk</translation>
    </message>
    <message>
        <source>RF</source>
        <extracomment>The radio side of the pager: its frequency and signal.</extracomment>
        <translatorcomment>Hochfrequenz, wie im Funkbetrieb üblich.</translatorcomment>
        <translation>HF</translation>
    </message>
    <message>
        <source>bit rate</source>
        <extracomment>The speed of the radio signal: 512, 1200 or 2400 baud.</extracomment>
        <translatorcomment>Angabe in Baud.</translatorcomment>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>message</source>
        <extracomment>A text received by the pager.</extracomment>
        <translatorcomment>Meldung, nicht Nachricht.</translatorcomment>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>IDPage</name>
    <message>
        <source>Enable/Disable ID1</source>
        <translation>ID1 ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Edit ID1 (0000000-2097151)</source>
        <translation>ID1 bearbeiten (0000000-2097151)</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Persönlich</translation>
    </message>
    <message>
        <source>Set ID1 Message For Personal</source>
        <translation>Meldungen an ID1 sind persönliche Meldungen</translation>
    </message>
    <message>
        <source>Mail Drop</source>
        <translation>Mailbox</translation>
    </message>
    <message>
        <source>Set ID1 Message For Mail Drop</source>
        <translation>Meldungen an ID1 gehen in die Mailbox</translation>
    </message>
    <message>
        <source>Function
Type</source>
        <translation>Meldungs-
typ</translation>
    </message>
    <message>
        <source>Show 
Source</source>
        <translation>Quelle
zeigen</translation>
    </message>
    <message>
        <source>Source
Label</source>
        <translation>Quellen-
name</translation>
    </message>
    <message>
        <source>Alert
Type</source>
        <translation>Alarm-
art</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>Vibra-
tion</translation>
    </message>
    <message>
        <source>Alert
Length</source>
        <translation>Alarm-
dauer</translation>
    </message>
    <message>
        <source>Select ID1 FunA Message Type</source>
        <translation>Meldungstyp für ID1 Funktion A wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunA  Show Source</source>
        <translation>Quellenname für ID1 Funktion A anzeigen</translation>
    </message>
    <message>
        <source>Edit ID1 FunA Source Label</source>
        <translation>Quellenname für ID1 Funktion A bearbeiten</translation>
    </message>
    <message>
        <source>Select ID1 FunA Alert Type</source>
        <translation>Alarmart für ID1 Funktion A wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunA Vibrate</source>
        <translation>Vibration für ID1 Funktion A einschalten</translation>
    </message>
    <message>
        <source>Select ID1 FunA Alert Length Type</source>
        <translation>Alarmdauer für ID1 Funktion A wählen</translation>
    </message>
    <message>
        <source>Select ID1 FunB Message Type</source>
        <translation>Meldungstyp für ID1 Funktion B wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunB  Show Source</source>
        <translation>Quellenname für ID1 Funktion B anzeigen</translation>
    </message>
    <message>
        <source>Edit ID1 FunB Source Label</source>
        <translation>Quellenname für ID1 Funktion B bearbeiten</translation>
    </message>
    <message>
        <source>Select ID1 FunB Alert Type</source>
        <translation>Alarmart für ID1 Funktion B wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunB Vibrate</source>
        <translation>Vibration für ID1 Funktion B einschalten</translation>
    </message>
    <message>
        <source>Select ID1 FunB Alert Length Type</source>
        <translation>Alarmdauer für ID1 Funktion B wählen</translation>
    </message>
    <message>
        <source>Select ID1 FunC Message Type</source>
        <translation>Meldungstyp für ID1 Funktion C wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunC  Show Source</source>
        <translation>Quellenname für ID1 Funktion C anzeigen</translation>
    </message>
    <message>
        <source>Edit ID1 FunC Source Label</source>
        <translation>Quellenname für ID1 Funktion C bearbeiten</translation>
    </message>
    <message>
        <source>Select ID1 FunC Alert Type</source>
        <translation>Alarmart für ID1 Funktion C wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunC Vibrate</source>
        <translation>Vibration für ID1 Funktion C einschalten</translation>
    </message>
    <message>
        <source>Select ID1 FunC Alert Length Type</source>
        <translation>Alarmdauer für ID1 Funktion C wählen</translation>
    </message>
    <message>
        <source>Select ID1 FunD Message Type</source>
        <translation>Meldungstyp für ID1 Funktion D wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunD  Show Source</source>
        <translation>Quellenname für ID1 Funktion D anzeigen</translation>
    </message>
    <message>
        <source>Edit ID1 FunD Source Label</source>
        <translation>Quellenname für ID1 Funktion D bearbeiten</translation>
    </message>
    <message>
        <source>Select ID1 FunD Alert Type</source>
        <translation>Alarmart für ID1 Funktion D wählen</translation>
    </message>
    <message>
        <source>Enable ID1 FunD Vibrate</source>
        <translation>Vibration für ID1 Funktion D einschalten</translation>
    </message>
    <message>
        <source>Select ID1 FunD Alert Length Type</source>
        <translation>Alarmdauer für ID1 Funktion D wählen</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Read Data For Pager,Wait.........</source>
        <translation>Lese aus dem Meldeempfänger, bitte warten...</translation>
    </message>
    <message>
        <source>Write Data To Pager,Wait.........</source>
        <translation>Schreibe in den Meldeempfänger, bitte warten...</translation>
    </message>
    <message>
        <source>Pager Power ON Fail !</source>
        <translation>Meldeempfänger antwortet nicht!</translation>
    </message>
    <message>
        <source>%1: permission denied; %2</source>
        <translation>%1: Zugriff verweigert; %2</translation>
    </message>
    <message>
        <source>%1: another program holds this port (%2)</source>
        <translation>%1: ein anderes Programm belegt diese Schnittstelle (%2)</translation>
    </message>
    <message>
        <source>%1: another program holds this port</source>
        <translation>%1: ein anderes Programm belegt diese Schnittstelle</translation>
    </message>
    <message>
        <source>%1: cannot open (%2)</source>
        <translation>%1: lässt sich nicht öffnen (%2)</translation>
    </message>
    <message>
        <source>%1: the line failed while waiting for the pager (%2)</source>
        <translation>%1: die Leitung fiel beim Warten auf den Meldeempfänger aus (%2)</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>ohne Angabe eines Grundes</translation>
    </message>
    <message>
        <source>output stalled for %1 ms</source>
        <translation>Ausgabe %1 ms lang blockiert</translation>
    </message>
    <message>
        <source>stopped while the line took nothing</source>
        <translation>abgebrochen, während die Leitung nichts annahm</translation>
    </message>
    <message>
        <source>the device grants access to no group, ask the administrator</source>
        <translation>das Gerät gibt keiner Gruppe Zugriff, fragen Sie den Administrator</translation>
    </message>
    <message>
        <source>membership of the group %1 grants access</source>
        <translation>die Mitgliedschaft in der Gruppe %1 gibt Zugriff</translation>
    </message>
    <message>
        <source>ask the administrator</source>
        <translation>fragen Sie den Administrator</translation>
    </message>
    <message>
        <source>join the group %1</source>
        <translation>treten Sie der Gruppe %1 bei</translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>held by %1</source>
        <translation>belegt von %1</translation>
    </message>
    <message>
        <source>permission denied: %1</source>
        <translation>Zugriff verweigert: %1</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>%1: no such device</source>
        <translation>%1: Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>%1 kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long; a settings file holds exactly %3 bytes</source>
        <translation>%1 ist %2 Byte lang; eine Einstellungsdatei hat genau %3 Byte</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: nicht lesbar (%2)</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file</source>
        <translation>%1 ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1: keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1: too large for a settings text</source>
        <translation>%1: zu groß für einen Einstellungstext</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>every other backup in %1 is dated after this one (was the clock ahead?)</source>
        <translation>alle anderen Sicherungen in %1 sind später datiert (ging die Uhr vor?)</translation>
    </message>
    <message>
        <source>The pager holds %1 MHz, which the box cannot show; it is kept unless you type a new frequency.</source>
        <translation>Der Meldeempfänger hat %1 MHz, die das Feld nicht zeigen kann; der Wert bleibt, bis Sie eine neue Frequenz eingeben.</translation>
    </message>
    <message>
        <source>%1 is not on the %2 kHz raster; the nearest are %3 and %4</source>
        <translation>%1 liegt nicht im %2-kHz-Raster; am nächsten sind %3 und %4</translation>
    </message>
    <message>
        <source>%1 is not on the %2 kHz raster; the nearest is %3</source>
        <translation>%1 liegt nicht im %2-kHz-Raster; am nächsten ist %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid frequency</source>
        <translation>&apos;%1&apos; ist keine gültige Frequenz</translation>
    </message>
    <message>
        <source>digits only</source>
        <translation>nur Ziffern</translation>
    </message>
    <message>
        <source>%1: no control characters</source>
        <translation>%1: keine Steuerzeichen</translation>
    </message>
    <message>
        <source>%1: only characters the pager can show (Latin-1)</source>
        <translation>%1: nur Zeichen, die der Meldeempfänger anzeigen kann (Latin-1)</translation>
    </message>
    <message>
        <source>%1: a label of %2 characters cannot end in a blank</source>
        <translation>%1: eine Kennung mit %2 Zeichen darf nicht auf ein Leerzeichen enden</translation>
    </message>
    <message>
        <source>%1: at most %2 characters</source>
        <translation>%1: höchstens %2 Zeichen</translation>
    </message>
    <message>
        <source>%1: %2 to %3</source>
        <translation>%1: %2 bis %3</translation>
    </message>
</context>
<context>
    <name>TEditDlg</name>
    <message>
        <source>Password Dialog</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Enter password:</source>
        <translation>Passwort eingeben:</translation>
    </message>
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
    <name>TMainForm</name>
    <message>
        <source>Page Options</source>
        <translation>Meldeempfänger</translation>
    </message>
    <message>
        <source>Language Select</source>
        <translation>Menüsprache</translation>
    </message>
    <message>
        <source>Select Pager Language</source>
        <translation>Menüsprache des Meldeempfängers wählen</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Set Password For Pager(0000-9999)</source>
        <translation>Passwort des Meldeempfängers (0000-9999)</translation>
    </message>
    <message>
        <source>Air Password:</source>
        <translation>Funk-Passwort:</translation>
    </message>
    <message>
        <source>Set Password For Air Program</source>
        <translation>Passwort für die Programmierung über Funk</translation>
    </message>
    <message>
        <source>UnRead Alarm:</source>
        <translation>Erinnerung:</translation>
    </message>
    <message>
        <source>Set UnRead Alarm Time(0 - 9 minute)</source>
        <translation>Erinnerung an Ungelesenes alle 0-9 Minuten</translation>
    </message>
    <message>
        <source>Sequential Time:</source>
        <translation>Folgezeit:</translation>
    </message>
    <message>
        <source>Set Sequential Time (0..9 minute)</source>
        <translation>Folgezeit einstellen (0-9 Minuten)</translation>
    </message>
    <message>
        <source>LCD Level:</source>
        <translation>LCD-Kontrast:</translation>
    </message>
    <message>
        <source>Set LCD Level ( 0 - 15)</source>
        <translation>LCD-Kontrast einstellen (0-15)</translation>
    </message>
    <message>
        <source>Msg Start Position:</source>
        <translation>Meldungsbeginn:</translation>
    </message>
    <message>
        <source>Set Message Start Position ( 0 - 15)</source>
        <translation>Anfangsposition der Meldung auf dem Display (0-15)</translation>
    </message>
    <message>
        <source>Range Icon Time:</source>
        <translation>Funkloch-Anzeige:</translation>
    </message>
    <message>
        <source>Set Range Icon Time (0..9 minute)</source>
        <translation>Verzögerung der Funkloch-Anzeige (0-9 Minuten)</translation>
    </message>
    <message>
        <source>Enable Battery Voltage Check</source>
        <translation>Batteriespannung überwachen</translation>
    </message>
    <message>
        <source>Enable UnRead Alarm</source>
        <translation>Erinnerung an Ungelesenes</translation>
    </message>
    <message>
        <source>Enable UnRead Alarm </source>
        <translation>Erinnerung an ungelesene Meldungen einschalten</translation>
    </message>
    <message>
        <source>UnRead Vibrate Enable</source>
        <translation>Erinnerung mit Vibration</translation>
    </message>
    <message>
        <source>DD/MM Display </source>
        <translation>Datum als TT/MM</translation>
    </message>
    <message>
        <source>Set Display Date To DD/MM </source>
        <translation>Datum als TT/MM anzeigen</translation>
    </message>
    <message>
        <source>12/24 Hour </source>
        <translation>12/24 Stunden</translation>
    </message>
    <message>
        <source>Set Time Display To 12/24 Hour </source>
        <translation>Uhrzeit im 12- oder 24-Stunden-Format anzeigen</translation>
    </message>
    <message>
        <source>Enable Mail Drop Menu</source>
        <translation>Mailbox-Menü einschalten</translation>
    </message>
    <message>
        <source>Air Delete Message</source>
        <translation>Löschen über Funk</translation>
    </message>
    <message>
        <source>Enable Deleting Messages Over The Air</source>
        <translation>Löschen von Meldungen über Funk erlauben</translation>
    </message>
    <message>
        <source>Msg Rcv BackLight On</source>
        <translation>Licht bei Meldungseingang</translation>
    </message>
    <message>
        <source>Turn BackLight On When A Message Is Received</source>
        <translation>Beleuchtung bei Meldungseingang einschalten</translation>
    </message>
    <message>
        <source>Numeric Chars Type  [ABCDE]</source>
        <translation>Sonderzeichen als [ABCDE]</translation>
    </message>
    <message>
        <source>Set Numeric Chars Type To [ABCDE]</source>
        <translation>Sonderzeichen in Ziffernmeldungen als [ABCDE] anzeigen</translation>
    </message>
    <message>
        <source>BPS Select</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Set BPS To 512 baud</source>
        <translation>Baudrate 512 Baud</translation>
    </message>
    <message>
        <source>Set BPS To 1200 baud</source>
        <translation>Baudrate 1200 Baud</translation>
    </message>
    <message>
        <source>Set BPS To 2400 baud</source>
        <translation>Baudrate 2400 Baud</translation>
    </message>
    <message>
        <source>Signal Inverse</source>
        <translation>Signal invertiert</translation>
    </message>
    <message>
        <source>Set RF Signal Inverse</source>
        <translation>HF-Signal invertieren</translation>
    </message>
    <message>
        <source>RF Frequency</source>
        <translation>HF-Frequenz</translation>
    </message>
    <message>
        <source>Set RF Frequency In MHz (000.0000)</source>
        <translation>Empfangsfrequenz in MHz (000.0000)</translation>
    </message>
    <message>
        <source>Enable Manual Prog.</source>
        <translation>Handprogrammierung</translation>
    </message>
    <message>
        <source>Enable Air Program</source>
        <translation>Funkprogrammierung</translation>
    </message>
    <message>
        <source>Logo/ID</source>
        <translation>Logo/ID</translation>
    </message>
    <message>
        <source>Logo Display For Page</source>
        <translation>Logo im Display</translation>
    </message>
    <message>
        <source>Edit LOGO </source>
        <translation>Logo bearbeiten</translation>
    </message>
    <message>
        <source>L</source>
        <translatorcomment>Links ausrichten</translatorcomment>
        <translation>L</translation>
    </message>
    <message>
        <source>C</source>
        <translatorcomment>Mittig ausrichten</translatorcomment>
        <translation>M</translation>
    </message>
    <message>
        <source>R</source>
        <translatorcomment>Rechts ausrichten</translatorcomment>
        <translation>R</translation>
    </message>
    <message>
        <source>ID Edit</source>
        <translation>IDs bearbeiten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programmieren</translation>
    </message>
    <message>
        <source>&amp;I/O Port</source>
        <translation>&amp;Schnittstelle</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create A Define Data For Page</source>
        <translation>Neue Einstellungen mit Standardwerten</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Vorhandene Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Passwort</translation>
    </message>
    <message>
        <source>Set Password For Program Page</source>
        <translation>Passwort zum Programmieren des Meldeempfängers</translation>
    </message>
    <message>
        <source>Au&amp;to..</source>
        <translation>Au&amp;to-ID..</translation>
    </message>
    <message>
        <source>Input A Number For Auto ADD ID1</source>
        <translation>Zahl, die automatisch zu ID1 addiert wird</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Meldeempfänger</translation>
    </message>
    <message>
        <source>Edit Page Options</source>
        <translation>Optionen des Meldeempfängers bearbeiten</translation>
    </message>
    <message>
        <source>&amp;RF Options</source>
        <translation>&amp;HF-Optionen</translation>
    </message>
    <message>
        <source>Edit RF Options</source>
        <translation>HF-Optionen bearbeiten</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Read Data For Page</source>
        <translation>Einstellungen aus dem Meldeempfänger lesen</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Write Data To Page</source>
        <translation>Einstellungen in den Meldeempfänger schreiben</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>Show program information</source>
        <translation>Informationen zum Programm anzeigen</translation>
    </message>
    <message>
        <source>Pocsag File(*.psg)</source>
        <translation>POCSAG-Datei(*.psg)</translation>
    </message>
    <message>
        <source>Text Form(*.yaml *.yml)</source>
        <translation>Textform(*.yaml *.yml)</translation>
    </message>
    <message>
        <source>Pocsag File(*.psg *.yaml *.yml)</source>
        <translation>POCSAG-Datei(*.psg *.yaml *.yml)</translation>
    </message>
    <message>
        <source>Select ID2  FunA Message Type</source>
        <translation>Meldungstyp für ID2 Funktion A wählen</translation>
    </message>
    <message>
        <source>Select ID2  FunB Message Type</source>
        <translation>Meldungstyp für ID2 Funktion B wählen</translation>
    </message>
    <message>
        <source>Select ID2 FunC  Message Type</source>
        <translation>Meldungstyp für ID2 Funktion C wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop the running Read, Write or Verify</source>
        <translation>Laufendes Lesen, Schreiben oder Prüfen abbrechen</translation>
    </message>
    <message>
        <source> - read from %1</source>
        <translation> - gelesen von %1</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before starting new settings?</source>
        <translation>Änderungen speichern, bevor neue Einstellungen beginnen?</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before exiting?</source>
        <translation>Änderungen an den Einstellungen vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>About pagerprog</source>
        <translation>Über pagerprog</translation>
    </message>
    <message>
        <source>&lt;b&gt;pagerprog&lt;/b&gt; version %1&lt;br&gt;MIT licence&lt;br&gt;&lt;br&gt;Reads, edits and writes the configuration of a POCSAG radio pager through its serial programming cable.</source>
        <translation>&lt;b&gt;pagerprog&lt;/b&gt; Version %1&lt;br&gt;MIT-Lizenz&lt;br&gt;&lt;br&gt;Liest, bearbeitet und schreibt die Einstellungen eines POCSAG-Meldeempfängers über sein serielles Programmierkabel.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Enter 4 Digit For Password(0000-9999)</source>
        <translation>Passwort mit 4 Ziffern (0000-9999)</translation>
    </message>
    <message>
        <source>Auto ID</source>
        <translation>Auto-ID</translation>
    </message>
    <message>
        <source>Enter 4 Digit For Auto ID(0000-9999)</source>
        <translation>Auto-ID mit 4 Ziffern (0000-9999)</translation>
    </message>
    <message>
        <source>The working folder %1 cannot be shown in the file dialog: its name is not valid UTF-8. The dialog opens in %2 instead.</source>
        <translation>Der Arbeitsordner %1 kann im Dateidialog nicht gezeigt werden: sein Name ist kein gültiges UTF-8. Der Dialog öffnet stattdessen %2.</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before opening another file?</source>
        <translation>Änderungen speichern, bevor eine andere Datei geöffnet wird?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open File %1 Error!</source>
        <translation>Fehler beim Öffnen der Datei %1!</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source> Open File %1 Error!</source>
        <translation> Fehler beim Speichern der Datei %1!</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before opening %1?</source>
        <translation>Änderungen speichern, bevor %1 geöffnet wird?</translation>
    </message>
    <message>
        <source>Other Port…</source>
        <translation>Andere Schnittstelle…</translation>
    </message>
    <message>
        <source>Use a serial device given by its path</source>
        <translation>Ein serielles Gerät über seinen Pfad wählen</translation>
    </message>
    <message>
        <source>&amp;Backups Folder</source>
        <translation>&amp;Sicherungsordner</translation>
    </message>
    <message>
        <source>Open the folder of pager image backups</source>
        <translation>Ordner der Sicherungen öffnen</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>Compare the pager&apos;s settings with the window</source>
        <translation>Meldeempfänger mit dem Fenster vergleichen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Backups folder: %1</source>
        <translation>Sicherungsordner: %1</translation>
    </message>
    <message>
        <source>Cannot open the backups folder %1</source>
        <translation>Der Sicherungsordner %1 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>(no device)</source>
        <translation>(kein Gerät)</translation>
    </message>
    <message>
        <source>Read, Write and Verify use this port</source>
        <translation>Lesen, Schreiben und Prüfen nutzen diese Schnittstelle</translation>
    </message>
    <message>
        <source>%1 in the environment names this port</source>
        <translation>%1 in der Umgebung nennt diese Schnittstelle</translation>
    </message>
    <message>
        <source>%1 in the environment names this port; it wins over the port chosen before (%2)</source>
        <translation>%1 in der Umgebung nennt diese Schnittstelle; sie geht der zuvor gewählten vor (%2)</translation>
    </message>
    <message>
        <source>Serial device (a path, or a name in /dev):</source>
        <translation>Serielles Gerät (ein Pfad oder ein Name in /dev):</translation>
    </message>
    <message>
        <source>%1: no such device</source>
        <translation>%1: Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>Port: %1</source>
        <translation>Schnittstelle: %1</translation>
    </message>
    <message>
        <source>Port: %1 (%2)</source>
        <translation>Schnittstelle: %1 (%2)</translation>
    </message>
    <message>
        <source>%1  (backup not kept: %2)</source>
        <translation>%1  (keine Sicherung: %2)</translation>
    </message>
    <message>
        <source>%1  (kept as %2)</source>
        <translation>%1  (gesichert als %2)</translation>
    </message>
    <message>
        <source>%1  (backup kept; %2)</source>
        <translation>%1  (gesichert; %2)</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>%1  %2: no answer within %3 s. Is the pager switched on and in programming mode, and the cable firmly in?</source>
        <translation>%1  %2: keine Antwort innerhalb von %3 s. Ist der Meldeempfänger eingeschaltet und im Programmiermodus, und steckt das Kabel fest?</translation>
    </message>
    <message>
        <source>Read from %1</source>
        <translation>Gelesen von %1</translation>
    </message>
    <message>
        <source>The pager&apos;s answer does not look like pager settings. Show it anyway?</source>
        <translation>Die Antwort des Meldeempfängers sieht nicht nach Einstellungen aus. Trotzdem zeigen?</translation>
    </message>
    <message>
        <source>Read from %1, although it does not look like pager settings</source>
        <translation>Gelesen von %1, obwohl es nicht nach Einstellungen aussieht</translation>
    </message>
    <message>
        <source>%1: the answer does not look like pager settings; the window keeps its settings</source>
        <translation>%1: die Antwort sieht nicht nach Einstellungen aus; das Fenster behält seine</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before reading the pager?</source>
        <translation>Änderungen speichern, bevor der Meldeempfänger gelesen wird?</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Geschrieben nach %1</translation>
    </message>
    <message>
        <source>Verified: %1 holds the settings the window shows</source>
        <translation>Geprüft: %1 hat die Einstellungen des Fensters</translation>
    </message>
    <message>
        <source>The pager on %1 holds the settings the window shows.</source>
        <translation>Der Meldeempfänger an %1 hat die Einstellungen, die das Fenster zeigt.</translation>
    </message>
    <message>
        <source>The pager on %1 holds the settings the window shows. Bytes that no field shows differ.</source>
        <translation>Der Meldeempfänger an %1 hat die Einstellungen, die das Fenster zeigt. Bytes, die kein Feld zeigt, weichen ab.</translation>
    </message>
    <message>
        <source>Verified: %1 differs in 1 field</source>
        <translation>Geprüft: %1 weicht in 1 Feld ab</translation>
    </message>
    <message>
        <source>The pager on %1 differs from the window in 1 field:</source>
        <translation>Der Meldeempfänger an %1 weicht in 1 Feld vom Fenster ab:</translation>
    </message>
    <message numerus="yes">
        <source>Verified: %1 differs in %n fields</source>
        <translation>
            <numerusform>Geprüft: %1 weicht in %n Feld ab</numerusform>
            <numerusform>Geprüft: %1 weicht in %n Feldern ab</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The pager on %1 differs from the window in %n fields:</source>
        <translation>
            <numerusform>Der Meldeempfänger an %1 weicht in %n Feld vom Fenster ab:</numerusform>
            <numerusform>Der Meldeempfänger an %1 weicht in %n Feldern vom Fenster ab:</numerusform>
        </translation>
    </message>
    <message>
        <source>The pager&apos;s answer does not look like pager settings. %1</source>
        <translation>Die Antwort des Meldeempfängers sieht nicht nach Einstellungen aus. %1</translation>
    </message>
    <message>
        <source>%1: pager &quot;%2&quot;, window &quot;%3&quot;</source>
        <translation>%1: Meldeempfänger „%2“, Fenster „%3“</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more (Show Details)</source>
        <translation>
            <numerusform>... und %n weiteres (Details einblenden)</numerusform>
            <numerusform>... und %n weitere (Details einblenden)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>French(0)</source>
        <translation>Französisch(0)</translation>
    </message>
    <message>
        <source>English(1)</source>
        <translation>Englisch(1)</translation>
    </message>
    <message>
        <source>Spanish(2)</source>
        <translation>Spanisch(2)</translation>
    </message>
    <message>
        <source>German/Swiss(3)</source>
        <translation>Deutsch/Schweiz(3)</translation>
    </message>
    <message>
        <source>German(4)</source>
        <translation>Deutsch(4)</translation>
    </message>
    <message>
        <source>French/Swiss(5)</source>
        <translation>Franz./Schweiz(5)</translation>
    </message>
    <message>
        <source>Farsi(6)</source>
        <translation>Persisch(6)</translation>
    </message>
    <message>
        <source>User Define</source>
        <translation>Eigener Ton</translation>
    </message>
    <message>
        <source>Tone 1</source>
        <translation>Ton 1</translation>
    </message>
    <message>
        <source>Tone 2</source>
        <translation>Ton 2</translation>
    </message>
    <message>
        <source>Tone 3</source>
        <translation>Ton 3</translation>
    </message>
    <message>
        <source>Tone 4</source>
        <translation>Ton 4</translation>
    </message>
    <message>
        <source>Tone 5</source>
        <translation>Ton 5</translation>
    </message>
    <message>
        <source>Tone 6</source>
        <translation>Ton 6</translation>
    </message>
    <message>
        <source>Tone 7</source>
        <translation>Ton 7</translation>
    </message>
    <message>
        <source>Tone 8</source>
        <translation>Ton 8</translation>
    </message>
    <message>
        <source>Tone 9</source>
        <translation>Ton 9</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>Vibration</translation>
    </message>
    <message>
        <source>Vibrate+Beep</source>
        <translation>Vibration+Ton</translation>
    </message>
    <message>
        <source>Short Beep</source>
        <translation>Kurzer Ton</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>7 Sec</source>
        <translation>7 s</translation>
    </message>
    <message>
        <source>14 Sec</source>
        <translation>14 s</translation>
    </message>
    <message>
        <source>Contd Beep</source>
        <translation>Dauerton</translation>
    </message>
    <message>
        <source>Numeric(4Bit)</source>
        <translation>Ziffern(4Bit)</translation>
    </message>
    <message>
        <source>Alphanum(7Bit)</source>
        <translation>Alphanum(7Bit)</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Tone9</source>
        <translation>Ton 9</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
</TS>
