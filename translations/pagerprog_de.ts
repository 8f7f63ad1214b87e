<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <translation>Abstand der Erinnerung an ungelesene Meldungen (0-9 Minuten)</translation>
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
        <translation>Hintergrundbeleuchtung einschalten, wenn eine Meldung eingeht</translation>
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
        <translation>Neue Einstellungen mit den Standardwerten des Meldeempfängers</translation>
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
</context>
</TS>
