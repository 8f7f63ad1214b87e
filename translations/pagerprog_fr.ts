<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Fields</name>
    <message>
        <source>Logo Display For Page</source>
        <translation>Logo à l&apos;écran</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>Mail Drop</source>
        <translation>Boîte à lettres</translation>
    </message>
    <message>
        <source>Function Type</source>
        <translation>Type de message</translation>
    </message>
    <message>
        <source>Show Source</source>
        <translation>Afficher la source</translation>
    </message>
    <message>
        <source>Source Label</source>
        <translation>Nom de source</translation>
    </message>
    <message>
        <source>Alert Type</source>
        <translation>Type d&apos;alerte</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>Vibreur</translation>
    </message>
    <message>
        <source>Alert Length</source>
        <translation>Durée d&apos;alerte</translation>
    </message>
    <message>
        <source>BPS Select</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>RF Frequency</source>
        <translation>Fréquence RF</translation>
    </message>
    <message>
        <source>Signal Inverse</source>
        <translation>Signal inversé</translation>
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
        <source>Language Select</source>
        <translation>Langue des menus</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Air Password</source>
        <translation>Mot de passe radio</translation>
    </message>
    <message>
        <source>LCD Level</source>
        <translation>Contraste LCD</translation>
    </message>
    <message>
        <source>Msg Start Position</source>
        <translation>Début du message</translation>
    </message>
    <message>
        <source>UnRead Alarm</source>
        <translation>Rappel non lus</translation>
    </message>
    <message>
        <source>Sequential Time</source>
        <translation>Temps séquentiel</translation>
    </message>
    <message>
        <source>Range Icon Time</source>
        <translation>Icône hors zone</translation>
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
        <source>UnRead Vibrate Enable</source>
        <translation>Rappel par vibreur</translation>
    </message>
    <message>
        <source>DD/MM Display</source>
        <translation>Date en JJ/MM</translation>
    </message>
    <message>
        <source>12/24 Hour</source>
        <translation>12/24 heures</translation>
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
        <source>Msg Rcv BackLight On</source>
        <translation>Éclairage à la réception</translation>
    </message>
    <message>
        <source>Numeric Chars Type [ABCDE]</source>
        <translation>Caractères spéciaux en [ABCDE]</translation>
    </message>
</context>
<context>
    <name>FrequencyEntry</name>
    <message>
        <source>Invalid input value.  Use escape key to abandon changes</source>
        <translation>Valeur non valide. Échap annule la modification</translation>
    </message>
</context>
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
    <name>Messages</name>
    <message>
        <source>Read Data For Pager,Wait.........</source>
        <translation>Lecture du récepteur, patientez...</translation>
    </message>
    <message>
        <source>Write Data To Pager,Wait.........</source>
        <translation>Écriture dans le récepteur, patientez...</translation>
    </message>
    <message>
        <source>Pager Power ON Fail !</source>
        <translation>Le récepteur ne répond pas !</translation>
    </message>
    <message>
        <source>%1: permission denied; %2</source>
        <translation>%1 : accès refusé ; %2</translation>
    </message>
    <message>
        <source>%1: another program holds this port (%2)</source>
        <translation>%1 : un autre programme occupe ce port (%2)</translation>
    </message>
    <message>
        <source>%1: another program holds this port</source>
        <translation>%1 : un autre programme occupe ce port</translation>
    </message>
    <message>
        <source>%1: cannot open (%2)</source>
        <translation>%1 : ouverture impossible (%2)</translation>
    </message>
    <message>
        <source>%1: the line failed while waiting for the pager (%2)</source>
        <translation>%1 : la ligne a échoué en attendant le récepteur (%2)</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>sans raison donnée</translation>
    </message>
    <message>
        <source>output stalled for %1 ms</source>
        <translation>sortie bloquée pendant %1 ms</translation>
    </message>
    <message>
        <source>stopped while the line took nothing</source>
        <translation>arrêté alors que la ligne ne prenait rien</translation>
    </message>
    <message>
        <source>the device grants access to no group, ask the administrator</source>
        <translation>le périphérique n&apos;ouvre l&apos;accès à aucun groupe, demandez à l&apos;administrateur</translation>
    </message>
    <message>
        <source>membership of the group %1 grants access</source>
        <translation>l&apos;appartenance au groupe %1 donne l&apos;accès</translation>
    </message>
    <message>
        <source>ask the administrator</source>
        <translation>demandez à l&apos;administrateur</translation>
    </message>
    <message>
        <source>join the group %1</source>
        <translation>rejoignez le groupe %1</translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation>occupé par un autre programme</translation>
    </message>
    <message>
        <source>held by %1</source>
        <translation>occupé par %1</translation>
    </message>
    <message>
        <source>permission denied: %1</source>
        <translation>accès refusé : %1</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>accès refusé</translation>
    </message>
    <message>
        <source>%1: no such device</source>
        <translation>%1 : périphérique absent</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>périphérique absent</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long; a settings file holds exactly %3 bytes</source>
        <translation>%1 fait %2 octets ; un fichier de réglages en fait exactement %3</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1 : illisible (%2)</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file</source>
        <translation>%1 est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1 : fichier absent</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1 : pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: too large for a settings text</source>
        <translation>%1 : trop grand pour un texte de réglages</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>every other backup in %1 is dated after this one (was the clock ahead?)</source>
        <translation>toutes les autres sauvegardes de %1 sont datées après celle-ci (l&apos;horloge avançait-elle ?)</translation>
    </message>
    <message>
        <source>The pager holds %1 MHz, which the box cannot show; it is kept unless you type a new frequency.</source>
        <translation>Le récepteur contient %1 MHz, que le champ ne peut afficher ; la valeur est gardée tant qu&apos;aucune nouvelle fréquence n&apos;est saisie.</translation>
    </message>
    <message>
        <source>%1 is not on the %2 kHz raster; the nearest are %3 and %4</source>
        <translation>%1 n&apos;est pas sur la grille de %2 kHz ; les plus proches sont %3 et %4</translation>
    </message>
    <message>
        <source>%1 is not on the %2 kHz raster; the nearest is %3</source>
        <translation>%1 n&apos;est pas sur la grille de %2 kHz ; la plus proche est %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid frequency</source>
        <translation>&apos;%1&apos; n&apos;est pas une fréquence valide</translation>
    </message>
    <message>
        <source>digits only</source>
        <translation>chiffres seulement</translation>
    </message>
    <message>
        <source>%1: no control characters</source>
        <translation>%1 : pas de caractères de contrôle</translation>
    </message>
    <message>
        <source>%1: only characters the pager can show (Latin-1)</source>
        <translation>%1 : uniquement des caractères que le récepteur peut afficher (Latin-1)</translation>
    </message>
    <message>
        <source>%1: a label of %2 characters cannot end in a blank</source>
        <translation>%1 : un libellé de %2 caractères ne peut finir par un espace</translation>
    </message>
    <message>
        <source>%1: at most %2 characters</source>
        <translation>%1 : %2 caractères au plus</translation>
    </message>
    <message>
        <source>%1: %2 to %3</source>
        <translation>%1 : %2 à %3</translation>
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
        <translation>Rappel des non lus toutes les 0-9 minutes</translation>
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
        <translation>Rétroéclairage à la réception d&apos;un message</translation>
    </message>
    <message>
        <source>Numeric Chars Type  [ABCDE]</source>
        <translation>Caractères spéciaux [ABCDE]</translation>
    </message>
    <message>
        <source>Set Numeric Chars Type To [ABCDE]</source>
        <translation>Caractères spéciaux numériques en [ABCDE]</translation>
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
        <translation>Nouveaux réglages par défaut du récepteur</translation>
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
    <message>
        <source>Pocsag File(*.psg)</source>
        <translation>Fichier POCSAG(*.psg)</translation>
    </message>
    <message>
        <source>Text Form(*.yaml *.yml)</source>
        <translation>Forme texte(*.yaml *.yml)</translation>
    </message>
    <message>
        <source>Pocsag File(*.psg *.yaml *.yml)</source>
        <translation>Fichier POCSAG(*.psg *.yaml *.yml)</translation>
    </message>
    <message>
        <source>Select ID2  FunA Message Type</source>
        <translation>Choisir le type de message de ID2 fonction A</translation>
    </message>
    <message>
        <source>Select ID2  FunB Message Type</source>
        <translation>Choisir le type de message de ID2 fonction B</translation>
    </message>
    <message>
        <source>Select ID2 FunC  Message Type</source>
        <translation>Choisir le type de message de ID2 fonction C</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop the running Read, Write or Verify</source>
        <translation>Arrêter la lecture, l’écriture ou la vérification</translation>
    </message>
    <message>
        <source> - read from %1</source>
        <translation> - lu depuis %1</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before starting new settings?</source>
        <translation>Enregistrer les modifications avant de nouveaux réglages ?</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before exiting?</source>
        <translation>Enregistrer les modifications des réglages avant de quitter ?</translation>
    </message>
    <message>
        <source>About pagerprog</source>
        <translation>À propos de pagerprog</translation>
    </message>
    <message>
        <source>&lt;b&gt;pagerprog&lt;/b&gt; version %1&lt;br&gt;MIT licence&lt;br&gt;&lt;br&gt;Reads, edits and writes the configuration of a POCSAG radio pager through its serial programming cable.</source>
        <translation>&lt;b&gt;pagerprog&lt;/b&gt; version %1&lt;br&gt;Licence MIT&lt;br&gt;&lt;br&gt;Lit, modifie et écrit la configuration d’un récepteur de radiomessagerie POCSAG par son câble de programmation série.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Enter 4 Digit For Password(0000-9999)</source>
        <translation>Mot de passe de 4 chiffres (0000-9999)</translation>
    </message>
    <message>
        <source>Auto ID</source>
        <translation>ID auto</translation>
    </message>
    <message>
        <source>Enter 4 Digit For Auto ID(0000-9999)</source>
        <translation>ID auto de 4 chiffres (0000-9999)</translation>
    </message>
    <message>
        <source>The working folder %1 cannot be shown in the file dialog: its name is not valid UTF-8. The dialog opens in %2 instead.</source>
        <translation>Le dossier de travail %1 ne peut être affiché dans le dialogue de fichiers : son nom n&apos;est pas en UTF-8 valide. Le dialogue s&apos;ouvre à la place dans %2.</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before opening another file?</source>
        <translation>Enregistrer les modifications avant d&apos;ouvrir un autre fichier ?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Open File %1 Error!</source>
        <translation>Erreur à l&apos;ouverture du fichier %1 !</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source> Open File %1 Error!</source>
        <translation> Erreur à l&apos;enregistrement du fichier %1 !</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before opening %1?</source>
        <translation>Enregistrer les modifications avant d&apos;ouvrir %1 ?</translation>
    </message>
    <message>
        <source>Other Port…</source>
        <translation>Autre port…</translation>
    </message>
    <message>
        <source>Use a serial device given by its path</source>
        <translation>Port série donné par son chemin</translation>
    </message>
    <message>
        <source>&amp;Backups Folder</source>
        <translation>Dossier des &amp;sauvegardes</translation>
    </message>
    <message>
        <source>Open the folder of pager image backups</source>
        <translation>Ouvrir le dossier des sauvegardes</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Vérifier</translation>
    </message>
    <message>
        <source>Compare the pager&apos;s settings with the window</source>
        <translation>Comparer le récepteur et la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Backups folder: %1</source>
        <translation>Dossier des sauvegardes : %1</translation>
    </message>
    <message>
        <source>Cannot open the backups folder %1</source>
        <translation>Impossible d&apos;ouvrir le dossier des sauvegardes %1</translation>
    </message>
    <message>
        <source>(no device)</source>
        <translation>(absent)</translation>
    </message>
    <message>
        <source>Read, Write and Verify use this port</source>
        <translation>Lire, Écrire et Vérifier utilisent ce port</translation>
    </message>
    <message>
        <source>%1 in the environment names this port</source>
        <translation>%1 dans l&apos;environnement désigne ce port</translation>
    </message>
    <message>
        <source>%1 in the environment names this port; it wins over the port chosen before (%2)</source>
        <translation>%1 dans l&apos;environnement désigne ce port ; il l&apos;emporte sur le port choisi avant (%2)</translation>
    </message>
    <message>
        <source>Serial device (a path, or a name in /dev):</source>
        <translation>Périphérique série (un chemin ou un nom dans /dev) :</translation>
    </message>
    <message>
        <source>%1: no such device</source>
        <translation>%1 : périphérique absent</translation>
    </message>
    <message>
        <source>Port: %1</source>
        <translation>Port : %1</translation>
    </message>
    <message>
        <source>Port: %1 (%2)</source>
        <translation>Port : %1 (%2)</translation>
    </message>
    <message>
        <source>%1  (backup not kept: %2)</source>
        <translation>%1  (sauvegarde non gardée : %2)</translation>
    </message>
    <message>
        <source>%1  (kept as %2)</source>
        <translation>%1  (gardé sous %2)</translation>
    </message>
    <message>
        <source>%1  (backup kept; %2)</source>
        <translation>%1  (sauvegarde gardée ; %2)</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>%1  %2: no answer within %3 s. Is the pager switched on and in programming mode, and the cable firmly in?</source>
        <translation>%1  %2 : pas de réponse en %3 s. Le récepteur est-il allumé et en mode programmation, et le câble bien branché ?</translation>
    </message>
    <message>
        <source>Read from %1</source>
        <translation>Lu depuis %1</translation>
    </message>
    <message>
        <source>The pager&apos;s answer does not look like pager settings. Show it anyway?</source>
        <translation>La réponse du récepteur ne ressemble pas à des réglages. L’afficher quand même ?</translation>
    </message>
    <message>
        <source>Read from %1, although it does not look like pager settings</source>
        <translation>Lu depuis %1, bien que cela ne ressemble pas à des réglages</translation>
    </message>
    <message>
        <source>%1: the answer does not look like pager settings; the window keeps its settings</source>
        <translation>%1 : la réponse ne ressemble pas à des réglages ; la fenêtre garde les siens</translation>
    </message>
    <message>
        <source>Save changes to the pager settings before reading the pager?</source>
        <translation>Enregistrer les modifications avant de lire le récepteur ?</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Écrit dans %1</translation>
    </message>
    <message>
        <source>Verified: %1 holds the settings the window shows</source>
        <translation>Vérifié : %1 contient les réglages de la fenêtre</translation>
    </message>
    <message>
        <source>The pager on %1 holds the settings the window shows.</source>
        <translation>Le récepteur sur %1 contient les réglages affichés par la fenêtre.</translation>
    </message>
    <message>
        <source>The pager on %1 holds the settings the window shows. Bytes that no field shows differ.</source>
        <translation>Le récepteur sur %1 contient les réglages affichés par la fenêtre. Des octets qu’aucun champ n’affiche diffèrent.</translation>
    </message>
    <message>
        <source>Verified: %1 differs in 1 field</source>
        <translation>Vérifié : %1 diffère sur 1 champ</translation>
    </message>
    <message>
        <source>The pager on %1 differs from the window in 1 field:</source>
        <translation>Le récepteur sur %1 diffère de la fenêtre sur 1 champ :</translation>
    </message>
    <message numerus="yes">
        <source>Verified: %1 differs in %n fields</source>
        <translation>
            <numerusform>Vérifié : %1 diffère sur %n champ</numerusform>
            <numerusform>Vérifié : %1 diffère sur %n champs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The pager on %1 differs from the window in %n fields:</source>
        <translation>
            <numerusform>Le récepteur sur %1 diffère de la fenêtre sur %n champ :</numerusform>
            <numerusform>Le récepteur sur %1 diffère de la fenêtre sur %n champs :</numerusform>
        </translation>
    </message>
    <message>
        <source>The pager&apos;s answer does not look like pager settings. %1</source>
        <translation>La réponse du récepteur ne ressemble pas à des réglages. %1</translation>
    </message>
    <message>
        <source>%1: pager &quot;%2&quot;, window &quot;%3&quot;</source>
        <translation>%1 : récepteur « %2 », fenêtre « %3 »</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more (Show Details)</source>
        <translation>
            <numerusform>... et %n autre (Afficher les détails)</numerusform>
            <numerusform>... et %n autres (Afficher les détails)</numerusform>
        </translation>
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
    <message>
        <source>on</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
</context>
</TS>
