<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Glossary</name>
    <message>
        <source>pager</source>
        <extracomment>The radio pager this program configures.</extracomment>
        <translatorcomment>récepteur partout où l&apos;appareil est visé (récepteur de radiomessagerie) ; pas « pager » ni « bip ». « Page » dans les anciens textes anglais désigne aussi le récepteur.</translatorcomment>
        <translation>récepteur</translation>
    </message>
    <message>
        <source>ID</source>
        <extracomment>An address the pager answers to (its RIC), ID1 to ID6.</extracomment>
        <translatorcomment>Reste ID (le RIC du récepteur) ; ne jamais traduire ID1 à ID6, le programme numérote les pages d&apos;après eux.</translatorcomment>
        <translation>ID</translation>
    </message>
    <message>
        <source>function</source>
        <extracomment>FUN-A to FUN-D: the four POCSAG function codes an ID can be called with.</extracomment>
        <translatorcomment>FUN-A à FUN-D restent ; dans le texte « fonction A ».</translatorcomment>
        <translation>fonction</translation>
    </message>
    <message>
        <source>alert</source>
        <extracomment>How the pager makes a call known: a tone, vibration or both.</extracomment>
        <translatorcomment>type d&apos;alerte, durée d&apos;alerte.</translatorcomment>
        <translation>alerte</translation>
    </message>
    <message>
        <source>source label</source>
        <extracomment>The name the pager shows for where a call came from.</extracomment>
        <translation>nom de source</translation>
    </message>
    <message>
        <source>mail drop</source>
        <extracomment>A store of information messages that a new one replaces.</extracomment>
        <translatorcomment>La boîte à lettres du récepteur (messages d&apos;information).</translatorcomment>
        <translation>boîte à lettres</translation>
    </message>
    <message>
        <source>over the air</source>
        <extracomment>Done by a message sent to the pager by radio, not by cable.</extracomment>
        <translation>par radio</translation>
    </message>
    <message>
        <source>RF</source>
        <extracomment>The radio side of the pager: its frequency and signal.</extracomment>
        <translatorcomment>Radiofréquence, comme en exploitation radio.</translatorcomment>
        <translation>RF</translation>
    </message>
    <message>
        <source>bit rate</source>
        <extracomment>The speed of the radio signal: 512, 1200 or 2400 baud.</extracomment>
        <translatorcomment>Exprimé en bauds.</translatorcomment>
        <translation>débit</translation>
    </message>
    <message>
        <source>message</source>
        <extracomment>A text received by the pager.</extracomment>
        <translation>message</translation>
    </message>
</context>
<context>
    <name>IDPage</name>
    <message>
        <source>Enable/Disable ID1</source>
        <translation>Activer ou désactiver ID1</translation>
    </message>
    <message>
        <source>Edit ID1 (0000000-2097151)</source>
        <translation>Modifier ID1 (0000000-2097151)</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personnel</translation>
    </message>
    <message>
        <source>Set ID1 Message For Personal</source>
        <translation>Les messages pour ID1 sont personnels</translation>
    </message>
    <message>
        <source>Mail Drop</source>
        <translation>Boîte à lettres</translation>
    </message>
    <message>
        <source>Set ID1 Message For Mail Drop</source>
        <translation>Les messages pour ID1 vont dans la boîte à lettres</translation>
    </message>
    <message>
        <source>Function
Type</source>
        <translation>Type de
message</translation>
    </message>
    <message>
        <source>Show 
Source</source>
        <translation>Voir
source</translation>
    </message>
    <message>
        <source>Source
Label</source>
        <translation>Nom de
source</translation>
    </message>
    <message>
        <source>Alert
Type</source>
        <translation>Type
d&apos;alerte</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>Vibreur</translation>
    </message>
    <message>
        <source>Alert
Length</source>
        <translation>Durée
d&apos;alerte</translation>
    </message>
    <message>
        <source>Select ID1 FunA Message Type</source>
        <translation>Choisir le type de message de ID1 fonction A</translation>
    </message>
    <message>
        <source>Enable ID1 FunA  Show Source</source>
        <translation>Afficher le nom de source de ID1 fonction A</translation>
    </message>
    <message>
        <source>Edit ID1 FunA Source Label</source>
        <translation>Modifier le nom de source de ID1 fonction A</translation>
    </message>
    <message>
        <source>Select ID1 FunA Alert Type</source>
        <translation>Choisir le type d&apos;alerte de ID1 fonction A</translation>
    </message>
    <message>
        <source>Enable ID1 FunA Vibrate</source>
        <translation>Activer le vibreur pour ID1 fonction A</translation>
    </message>
    <message>
        <source>Select ID1 FunA Alert Length Type</source>
        <translation>Choisir la durée d&apos;alerte de ID1 fonction A</translation>
    </message>
    <message>
        <source>Select ID1 FunB Message Type</source>
        <translation>Choisir le type de message de ID1 fonction B</translation>
    </message>
    <message>
        <source>Enable ID1 FunB  Show Source</source>
        <translation>Afficher le nom de source de ID1 fonction B</translation>
    </message>
    <message>
        <source>Edit ID1 FunB Source Label</source>
        <translation>Modifier le nom de source de ID1 fonction B</translation>
    </message>
    <message>
        <source>Select ID1 FunB Alert Type</source>
        <translation>Choisir le type d&apos;alerte de ID1 fonction B</translation>
    </message>
    <message>
        <source>Enable ID1 FunB Vibrate</source>
        <translation>Activer le vibreur pour ID1 fonction B</translation>
    </message>
    <message>
        <source>Select ID1 FunB Alert Length Type</source>
        <translation>Choisir la durée d&apos;alerte de ID1 fonction B</translation>
    </message>
    <message>
        <source>Select ID1 FunC Message Type</source>
        <translation>Choisir le type de message de ID1 fonction C</translation>
    </message>
    <message>
        <source>Enable ID1 FunC  Show Source</source>
        <translation>Afficher le nom de source de ID1 fonction C</translation>
    </message>
    <message>
        <source>Edit ID1 FunC Source Label</source>
        <translation>Modifier le nom de source de ID1 fonction C</translation>
    </message>
    <message>
        <source>Select ID1 FunC Alert Type</source>
        <translation>Choisir le type d&apos;alerte de ID1 fonction C</translation>
    </message>
    <message>
        <source>Enable ID1 FunC Vibrate</source>
        <translation>Activer le vibreur pour ID1 fonction C</translation>
    </message>
    <message>
        <source>Select ID1 FunC Alert Length Type</source>
        <translation>Choisir la durée d&apos;alerte de ID1 fonction C</translation>
    </message>
    <message>
        <source>Select ID1 FunD Message Type</source>
        <translation>Choisir le type de message de ID1 fonction D</translation>
    </message>
    <message>
        <source>Enable ID1 FunD  Show Source</source>
        <translation>Afficher le nom de source de ID1 fonction D</translation>
    </message>
    <message>
        <source>Edit ID1 FunD Source Label</source>
        <translation>Modifier le nom de source de ID1 fonction D</translation>
    </message>
    <message>
        <source>Select ID1 FunD Alert Type</source>
        <translation>Choisir le type d&apos;alerte de ID1 fonction D</translation>
    </message>
    <message>
        <source>Enable ID1 FunD Vibrate</source>
        <translation>Activer le vibreur pour ID1 fonction D</translation>
    </message>
    <message>
        <source>Select ID1 FunD Alert Length Type</source>
        <translation>Choisir la durée d&apos;alerte de ID1 fonction D</translation>
    </message>
</context>
<context>
    <name>TEditDlg</name>
    <message>
        <source>Password Dialog</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Enter password:</source>
        <translation>Entrez le mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Page Options</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>Language Select</source>
        <translation>Langue des menus</translation>
    </message>
    <message>
        <source>Select Pager Language</source>
        <translation>Choisir la langue des menus du récepteur</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Set Password For Pager(0000-9999)</source>
        <translation>Mot de passe du récepteur (0000-9999)</translation>
    </message>
    <message>
        <source>Air Password:</source>
        <translation>Mot de passe radio :</translation>
    </message>
    <message>
        <source>Set Password For Air Program</source>
        <translation>Mot de passe de la programmation par radio</translation>
    </message>
    <message>
        <source>UnRead Alarm:</source>
        <translation>Rappel non lus :</translation>
    </message>
    <message>
        <source>Set UnRead Alarm Time(0 - 9 minute)</source>
        <translation>Intervalle du rappel des messages non lus (0-9 minutes)</translation>
    </message>
    <message>
        <source>Sequential Time:</source>
        <translation>Temps séquentiel :</translation>
    </message>
    <message>
        <source>Set Sequential Time (0..9 minute)</source>
        <translation>Régler le temps séquentiel (0-9 minutes)</translation>
    </message>
    <message>
        <source>LCD Level:</source>
        <translation>Contraste LCD :</translation>
    </message>
    <message>
        <source>Set LCD Level ( 0 - 15)</source>
        <translation>Régler le contraste LCD (0-15)</translation>
    </message>
    <message>
        <source>Msg Start Position:</source>
        <translation>Début du message :</translation>
    </message>
    <message>
        <source>Set Message Start Position ( 0 - 15)</source>
        <translation>Position de début du message à l&apos;écran (0-15)</translation>
    </message>
    <message>
        <source>Range Icon Time:</source>
        <translation>Icône hors zone :</translation>
    </message>
    <message>
        <source>Set Range Icon Time (0..9 minute)</source>
        <translation>Délai de l&apos;icône hors zone (0-9 minutes)</translation>
    </message>
    <message>
        <source>Enable Battery Voltage Check</source>
        <translation>Surveiller la tension de la pile</translation>
    </message>
    <message>
        <source>Enable UnRead Alarm</source>
        <translation>Rappel des messages non lus</translation>
    </message>
    <message>
        <source>Enable UnRead Alarm </source>
        <translation>Activer le rappel des messages non lus</translation>
    </message>
    <message>
        <source>UnRead Vibrate Enable</source>
        <translation>Rappel par vibreur</translation>
    </message>
    <message>
        <source>DD/MM Display </source>
        <translation>Date en JJ/MM</translation>
    </message>
    <message>
        <source>Set Display Date To DD/MM </source>
        <translation>Afficher la date en JJ/MM</translation>
    </message>
    <message>
        <source>12/24 Hour </source>
        <translation>12/24 heures</translation>
    </message>
    <message>
        <source>Set Time Display To 12/24 Hour </source>
        <translation>Afficher l&apos;heure sur 12 ou 24 heures</translation>
    </message>
    <message>
        <source>Enable Mail Drop Menu</source>
        <translation>Menu boîte à lettres</translation>
    </message>
    <message>
        <source>Air Delete Message</source>
        <translation>Effacement par radio</translation>
    </message>
    <message>
        <source>Enable Deleting Messages Over The Air</source>
        <translation>Autoriser l&apos;effacement des messages par radio</translation>
    </message>
    <message>
        <source>Msg Rcv BackLight On</source>
        <translation>Éclairage à la réception</translation>
    </message>
    <message>
        <source>Turn BackLight On When A Message Is Received</source>
        <translation>Allumer le rétroéclairage à la réception d&apos;un message</translation>
    </message>
    <message>
        <source>Numeric Chars Type  [ABCDE]</source>
        <translation>Caractères spéciaux [ABCDE]</translation>
    </message>
    <message>
        <source>Set Numeric Chars Type To [ABCDE]</source>
        <translation>Afficher les caractères spéciaux des messages numériques en [ABCDE]</translation>
    </message>
    <message>
        <source>BPS Select</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Set BPS To 512 baud</source>
        <translation>Débit de 512 bauds</translation>
    </message>
    <message>
        <source>Set BPS To 1200 baud</source>
        <translation>Débit de 1200 bauds</translation>
    </message>
    <message>
        <source>Set BPS To 2400 baud</source>
        <translation>Débit de 2400 bauds</translation>
    </message>
    <message>
        <source>Signal Inverse</source>
        <translation>Signal inversé</translation>
    </message>
    <message>
        <source>Set RF Signal Inverse</source>
        <translation>Inverser le signal RF</translation>
    </message>
    <message>
        <source>RF Frequency</source>
        <translation>Fréquence RF</translation>
    </message>
    <message>
        <source>Set RF Frequency In MHz (000.0000)</source>
        <translation>Fréquence de réception en MHz (000.0000)</translation>
    </message>
    <message>
        <source>Enable Manual Prog.</source>
        <translation>Programmation manuelle</translation>
    </message>
    <message>
        <source>Enable Air Program</source>
        <translation>Programmation par radio</translation>
    </message>
    <message>
        <source>Logo/ID</source>
        <translation>Logo/ID</translation>
    </message>
    <message>
        <source>Logo Display For Page</source>
        <translation>Logo à l&apos;écran</translation>
    </message>
    <message>
        <source>Edit LOGO </source>
        <translation>Modifier le logo</translation>
    </message>
    <message>
        <source>L</source>
        <translatorcomment>Aligner à gauche</translatorcomment>
        <translation>G</translation>
    </message>
    <message>
        <source>C</source>
        <translatorcomment>Centrer</translatorcomment>
        <translation>C</translation>
    </message>
    <message>
        <source>R</source>
        <translatorcomment>Aligner à droite</translatorcomment>
        <translation>D</translation>
    </message>
    <message>
        <source>ID Edit</source>
        <translation>Modifier les ID</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programmer</translation>
    </message>
    <message>
        <source>&amp;I/O Port</source>
        <translation>P&amp;ort série</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Create A Define Data For Page</source>
        <translation>Nouveaux réglages avec les valeurs par défaut du récepteur</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Ouvrir un fichier existant</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Enregistrer le fichier courant</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Mot de passe</translation>
    </message>
    <message>
        <source>Set Password For Program Page</source>
        <translation>Mot de passe de programmation du récepteur</translation>
    </message>
    <message>
        <source>Au&amp;to..</source>
        <translation>ID au&amp;to..</translation>
    </message>
    <message>
        <source>Input A Number For Auto ADD ID1</source>
        <translation>Nombre ajouté automatiquement à ID1</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>Edit Page Options</source>
        <translation>Modifier les options du récepteur</translation>
    </message>
    <message>
        <source>&amp;RF Options</source>
        <translation>Options &amp;RF</translation>
    </message>
    <message>
        <source>Edit RF Options</source>
        <translation>Modifier les options RF</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Read Data For Page</source>
        <translation>Lire les réglages du récepteur</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Écrire</translation>
    </message>
    <message>
        <source>Write Data To Page</source>
        <translation>Écrire les réglages dans le récepteur</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>Show program information</source>
        <translation>Afficher les informations sur le programme</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>French(0)</source>
        <translation>Français(0)</translation>
    </message>
    <message>
        <source>English(1)</source>
        <translation>Anglais(1)</translation>
    </message>
    <message>
        <source>Spanish(2)</source>
        <translation>Espagnol(2)</translation>
    </message>
    <message>
        <source>German/Swiss(3)</source>
        <translation>Allemand/Suisse(3)</translation>
    </message>
    <message>
        <source>German(4)</source>
        <translation>Allemand(4)</translation>
    </message>
    <message>
        <source>French/Swiss(5)</source>
        <translation>Français/Suisse(5)</translation>
    </message>
    <message>
        <source>Farsi(6)</source>
        <translation>Persan(6)</translation>
    </message>
    <message>
        <source>User Define</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Tone 1</source>
        <translation>Tonalité 1</translation>
    </message>
    <message>
        <source>Tone 2</source>
        <translation>Tonalité 2</translation>
    </message>
    <message>
        <source>Tone 3</source>
        <translation>Tonalité 3</translation>
    </message>
    <message>
        <source>Tone 4</source>
        <translation>Tonalité 4</translation>
    </message>
    <message>
        <source>Tone 5</source>
        <translation>Tonalité 5</translation>
    </message>
    <message>
        <source>Tone 6</source>
        <translation>Tonalité 6</translation>
    </message>
    <message>
        <source>Tone 7</source>
        <translation>Tonalité 7</translation>
    </message>
    <message>
        <source>Tone 8</source>
        <translation>Tonalité 8</translation>
    </message>
    <message>
        <source>Tone 9</source>
        <translation>Tonalité 9</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>Vibreur</translation>
    </message>
    <message>
        <source>Vibrate+Beep</source>
        <translation>Vibreur+bip</translation>
    </message>
    <message>
        <source>Short Beep</source>
        <translation>Bip court</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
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
        <translation>Bip continu</translation>
    </message>
    <message>
        <source>Numeric(4Bit)</source>
        <translation>Numér.(4Bit)</translation>
    </message>
    <message>
        <source>Alphanum(7Bit)</source>
        <translation>Alphanum(7Bit)</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Tone9</source>
        <translation>Tonalité 9</translation>
    </message>
</context>
</TS>
