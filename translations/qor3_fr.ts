<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>À propos de QOR Talvane</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>Informations de licence</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>Copyright © %1 Verrin Acoustics. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>Version de la bibliothèque : %1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane écoute votre pièce au moyen d’un microphone de mesure étalonné et y accorde votre équipement audio : il règle les niveaux et les délais de vos enceintes, choisit les fréquences de coupure et ajuste des égaliseurs qui corrigent les réflexions, résonances et ondes stationnaires de la pièce.</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>Merci d’avoir choisi QOR Talvane.</translation>
    </message>
</context>
<context>
    <name>AppModeSelection</name>
    <message>
        <source>QOR Talvane</source>
        <translation>QOR Talvane</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>Bienvenue dans QOR Talvane</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin Room Correction (QOR™) est un système propriétaire de traitement numérique du signal qui vous permet d’optimiser rapidement et précisément les performances de votre équipement audio pour l’adapter aux caractéristiques uniques de votre pièce. En écoutant la signature acoustique de votre pièce, QOR accorde votre équipement pour corriger les effets qui nuisent aux performances (réflexions, résonances, ondes stationnaires, etc.) des différentes surfaces et autres obstacles de la pièce.</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>Veuillez choisir un mode :</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>Le mode automatique rend QOR simple et vous libère des réglages complexes.</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>Le mode professionnel vous donne le contrôle total de QOR. Vous pouvez régler les niveaux et les points de coupure, ajuster les fréquences passe-bas et de correction maximale, configurer et nommer plusieurs profils d’enceintes, et bien plus.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Veuillez patienter pendant le calcul</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Code d’accès</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Veuillez saisir votre code d’accès</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Saisissez un code d’accès</translation>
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
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visionneuse de courbes</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de données</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>Lancer QOR</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Choisissez un appareil</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Veuillez patienter pendant l&apos;exportation du PDF</translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation>Veuillez choisir un emplacement d&apos;exportation</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>Fichiers PDF %1</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Sélectionnez le fichier de mise à jour pour %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Fichiers de mise à jour du micrologiciel %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Choisissez un profil à vérifier :</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Choisissez le profil à régler :</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Choisissez une mesure :</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>AUTRES OUTILS :</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>Bienvenue dans QOR Talvane</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation>Cette application mesure votre pièce d’écoute au moyen d’un microphone étalonné et règle votre appareil audio pour corriger ce que la pièce ajoute au son.

Commencez une nouvelle correction, ouvrez une correction enregistrée ou choisissez l’un des outils à gauche.</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>Informations de licence</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane utilise les licences suivantes :</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>Voir « %1 » dans le dossier de l’application pour plus d’informations de licence.</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (obligatoire)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>Recherche d’appareils</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>Aucun fichier récent.</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Aucun microphone trouvé. Vérifiez qu’un microphone compatible QOR est relié à votre ordinateur par un câble USB, puis appuyez sur « Actualiser les micros ».</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Choisir</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>Aucun numéro de série trouvé. Saisissez un numéro de série ci-dessous.</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Veuillez sélectionner une marque dans la liste ci-dessus.</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Mesurer</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revue des mesures</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Choix du microphone</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Choisissez un microphone</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Actualiser les micros</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Choisissez le numéro de série inscrit sur le microphone</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Si QOR n’affiche pas le numéro de série de votre microphone compatible QOR, saisissez-le ci-dessous pour télécharger son fichier d’étalonnage, ou choisissez un fichier d’étalonnage existant (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Saisissez un numéro de série à 6 chiffres</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Téléchargement web</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Utilisez ce lien pour télécharger un fichier d’étalonnage si le bouton de téléchargement automatique de cette page ne fonctionne pas.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Choisissez un fichier d’étalonnage à ouvrir</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Fichiers d’étalonnage %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Ouverture du fichier</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Veuillez patienter pendant l’ouverture du fichier</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Outil d&apos;appairage</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Réglage automatique de la phase</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Les modifications prendront effet au redémarrage de l’application.</translation>
    </message>
</context>
<context>
    <name>QOR</name>
    <message>
        <source>QOR Talvane</source>
        <translation>QOR Talvane</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de données</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Appareils pris en charge</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Assistance produit</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Envoyer des commentaires</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Veuillez choisir un dossier d’enregistrement</translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation>Fichiers QOR3 %1</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Veuillez choisir un fichier à ouvrir</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not %1</source>
        <translation>Non %1</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Mesure rapide</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Appliquer le traitement</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Niveau : %1 dB SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>Sélectionnez un appareil %1 pour continuer</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Veuillez choisir dans la colonne de gauche l’appareil %1 auquel vous reconnecter. Si aucun appareil n’a été détecté, vérifiez que votre ordinateur est sur le même réseau que vos appareils compatibles QOR ou qu’un appareil compatible QOR est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - notes de version</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Réinitialiser l’égalisation</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Résumé et envoi</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Merci d&apos;utiliser Verrin Room Correction (QOR). Si vos mesures sont terminées, vous pouvez envoyer les résultats à votre appareil. Vous pouvez aussi afficher vos courbes de mesure et de correction, ou les enregistrer dans un PDF pour les consulter plus tard.</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Sélection des haut-parleurs</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Profil des haut-parleurs</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Appareils pris en charge</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Cibles</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Envoi vers</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Envoyé vers</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% terminé</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Envoi terminé</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>Réinitialiser le zoom du graphique</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Zoom avant sur le graphique</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Zoom arrière sur le graphique</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plat</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Réglages communs à tous les profils</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Gain de la pièce (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Fréquence centrale du gain de la pièce (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Renforcement des basses (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Fréquence centrale du renforcement des basses (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Niveau d&apos;inclinaison (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Fréquence de début d&apos;inclinaison (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Détection automatique (cible du système)</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Fréquence de coupure du caisson
(ou extension des basses fréquences)</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Pente de coupure</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Facteur Q du passe-bas</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Détection automatique</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Extension des hautes fréquences</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Fréquence du passe-haut (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Pente du passe-haut</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Fréquence minimale
de correction (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Enceinte</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Afficher toutes les positions (non modifiées)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Afficher la combinaison (non modifiée)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Afficher la combinaison (avec ajustement du niveau)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Afficher la combinaison (avec gestion des basses et ajustement du niveau)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Afficher la courbe cible</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Afficher la courbe corrigée</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>Afficher l&apos;ajustement QOR</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Mesure avec gestion des basses</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Courbe d&apos;égalisation</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Mesure combinée</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LevelsTr</name>
    <message>
        <source>Imperial</source>
        <translation>Impérial</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrique</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Réglages communs à tous les profils</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Détection automatique (niveau du système)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Détection automatique (niveau du système et tous les canaux)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Détection automatique</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Détection automatique (cible du système et tous les canaux)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Fréquence de phase</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>Afficher la page de titre</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Afficher le(s) graphique(s)</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Afficher les réglages des profils d&apos;enceintes</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Afficher les réglages d&apos;activation des enceintes</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Afficher les réglages de niveau</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Afficher les réglages de cible</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>QOR Mode</source>
        <translation>Mode QOR</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Mode démo</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Mise à jour bêta</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>Mode automatique</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Mode professionnel</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinois</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Veuillez choisir un mode :
· Le mode automatique garde QOR simple et vous épargne les réglages complexes.
· Le mode professionnel vous donne le contrôle total de QOR. Vous pouvez régler les niveaux et les fréquences de coupure, ajuster les fréquences passe-bas et les fréquences de correction maximale et minimale, configurer et nommer plusieurs séries de mesures et profils d&apos;enceintes, et bien plus.</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Active le mode démo, qui permet de se connecter à des appareils de démonstration. L&apos;application doit être redémarrée pour que ce changement prenne effet.</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Choisissez la langue souhaitée. L&apos;application doit être redémarrée pour que le changement de langue prenne effet.</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation>Activez les statistiques pour améliorer les futures versions de QOR Talvane.</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Activez la mise à jour bêta pour être averti des nouvelles versions bêta de l&apos;application. Laissez ce réglage désactivé pour être averti des versions plus stables.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Fréquence maximale
de correction (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Saisissez une valeur</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Remesurer</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>Renommer : </translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Impossible de rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Impossible de rechercher des mises à jour. Vérifiez votre connexion réseau ou réessayez plus tard.</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Impossible de rechercher des mises à jour car une erreur s&apos;est produite. Veuillez signaler cette erreur.</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Bêta est à jour</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>Vous disposez de la dernière version de QOR Talvane Bêta, %1</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane est à jour</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>Vous disposez de la dernière version de QOR Talvane, %1</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Une sauvegarde automatique existe</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>Enregistrer ou abandonner la progression ?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Ouverture d’un nouveau fichier</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Un nouveau fichier va être ouvert. Voulez-vous enregistrer vos modifications ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Impossible d’enregistrer</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Erreur : impossible d’enregistrer le fichier</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Fermeture du fichier</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Voulez-vous enregistrer vos modifications ?</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Fermeture de l’application</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Retrait du fichier</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>Voulez-vous aussi supprimer le fichier lui-même ?</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Mise à jour bêta disponible</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Une mise à jour bêta de QOR Talvane est disponible. Cliquez sur « Télécharger » pour passer de la version %1 à la version %2.</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Une mise à jour de QOR Talvane est disponible. Cliquez sur « Télécharger » pour passer de la version %1 à la version %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Réglages des profils d&apos;enceintes</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 utilise %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Liste des enceintes activées</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Réglages de niveau</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Niveau de tout le profil : %1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1 : %2 dB, %3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1 : %2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>Réglages de la cible</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Gain de la pièce : %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Fréquence centrale du gain de la pièce : %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Renforcement des graves : %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Fréquence centrale du renforcement des graves : %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Niveau d&apos;inclinaison : %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Fréquence de début d&apos;inclinaison : %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Fréquence de coupure : %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Fréquence du passe-haut : %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Pente du passe-haut : %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Fréquence  minimale de correction : %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Filtre de phase : %1 degrés à %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Filtre de phase : %1 degrés</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Pente de coupure : %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Facteur Q du passe-bas : %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Fréquence  maximale de correction : %1 Hz</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Courbe d&apos;égalisation</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Niveau (dB)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Mode automatique</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Mode professionnel</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>Calcul</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>Le calcul n&apos;a pas pu être terminé : %1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>Aide sur le calcul</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Le calcul est l&apos;étape où vos courbes de correction QOR sont créées. Les réglages personnalisés que vous avez configurés à l&apos;étape précédente sont appliqués à vos mesures réelles dans la pièce afin d&apos;ajuster la sortie de chaque enceinte ou caisson de basses pour qu&apos;elle corresponde le plus possible à sa courbe cible.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation>Aide de la configuration</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation>Configurer les mesures vous permet d&apos;indiquer à QOR quelles enceintes mesurer et depuis combien de positions. Pour la plupart des pièces, nous recommandons 5 positions de mesure. Davantage n&apos;est pas forcément mieux.

Vous pouvez créer jusqu&apos;à deux configurations de mesure. C&apos;est utile si une transformation importante de la pièce peut modifier sa réponse acoustique. Par exemple, une série de mesures peut être prise avec un écran de projection déroulé et une autre avec l&apos;écran remonté. Ou une série avec de grands rideaux fermés et une autre avec les rideaux ouverts.</translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation>Impossible d&apos;enregistrer la configuration : %1</translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation>Impossible d&apos;afficher la configuration : %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connection Error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Connexion à %1 %2</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>Veuillez patienter pendant la connexion</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Déconnexion de %1 %2</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Veuillez patienter pendant l’annulation de la connexion</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nouveau firmware disponible</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>Voulez-vous passer de la version %1 à la version %2 ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 recherche une mise à jour OTA du firmware</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Mise à jour de %1 %2</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Veuillez patienter pendant la mise à jour</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Veuillez patienter pendant le redémarrage de l’appareil</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Mise à jour de l’appareil : %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>%1 nécessite une mise à jour du firmware pour fonctionner avec cette version de QOR Talvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Une erreur réseau s’est produite</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossible de se connecter à l’appareil</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Une erreur interne s’est produite</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossible de mettre à jour l’appareil</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Connecté à l’appareil %1 %2</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Connexion établie</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Interrogation de la configuration...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Une erreur de connexion s’est produite. Voulez-vous réessayer de vous connecter à l’appareil ?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Connexion établie</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Échec de l’envoi</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Impossible d’envoyer le message</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connexion à l’appareil perdue. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Aide du terminal de données</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>L’outil « Terminal de données » permet d’envoyer et de recevoir manuellement des commandes vers et depuis un appareil cible.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Veuillez choisir dans la colonne de gauche l’appareil dont vous souhaitez supprimer les réglages QOR. Si QOR ne détecte aucun appareil, vérifiez que votre ordinateur est sur le même réseau que vos appareils ou qu’un appareil est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Pour mettre à jour un firmware avec QOR, veuillez choisir un appareil dans la colonne de gauche. Si QOR ne détecte aucun appareil compatible, vérifiez que votre ordinateur est sur le même réseau que vos appareils dont QOR peut mettre à jour le firmware, ou qu’un tel appareil est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
    <message>
        <source>
Please chose from the column to the left the device in which you wish to pair. If QOR discovers no devices, check to make sure your device is connected to your computer using a USB cable.

All Tallow 55K speakers start as a &quot;Left&quot; speaker from the factory and are automatically looking to pair with a &quot;Right&quot; speaker.  To set up a pair of 55K to run QOR on, you need to set one up as a &quot;Right&quot; speaker.  Speakers can only be paired if they also share the same name.  

When pairing multiple sets of 55Ks, you will need to use a different name for the additional pairs of speakers. You can custom name your Tallow 55K speakers up to 14 characters, as long as it matches the speaker that it is intended to pair with.

If using an odd number of speakers (ex: one as a center channel), follow the steps below but rename it to something different in the pairing menu so it won&apos;t attempt to pair with the &quot;Right&quot; speaker. 

1. Connect both speakers to AC power
2. Connect your laptop to the speaker you placed in the &quot;Right&quot; position using the provided USB cable
3. Click on the 55K speaker icon
4. From the drop down menu set the &quot;Type&quot; to be &quot;Right&quot; 
5. Click &quot;Apply Changes&quot;
</source>
        <translation>
Veuillez choisir dans la colonne de gauche l’appareil que vous souhaitez appairer. Si QOR ne détecte aucun appareil, vérifiez que votre appareil est relié à votre ordinateur par un câble USB.

En sortie d’usine, toutes les enceintes Tallow 55K sont de type « Gauche » et cherchent automatiquement à s’appairer avec une enceinte de type « Droit ». Pour préparer une paire de 55K à fonctionner avec QOR, vous devez régler l’une d’elles sur le type « Droit ». Les enceintes ne peuvent être appairées que si elles portent aussi le même nom.

Si vous appairez plusieurs paires de 55K, vous devez donner un nom différent à chaque paire supplémentaire. Vous pouvez donner à vos enceintes Tallow 55K un nom personnalisé de 14 caractères au maximum, à condition qu’il soit identique à celui de l’enceinte avec laquelle elles doivent être appairées.

Si vous utilisez un nombre impair d’enceintes (par exemple une comme canal central), suivez les étapes ci-dessous, mais donnez-lui un autre nom dans le menu d’appairage afin qu’elle ne tente pas de s’appairer avec l’enceinte de type « Droit ».

1. Branchez les deux enceintes sur le secteur
2. Reliez votre ordinateur portable à l’enceinte placée à droite avec le câble USB fourni
3. Cliquez sur l’icône de l’enceinte 55K
4. Dans le menu déroulant, réglez « Type » sur « Droit »
5. Cliquez sur « Appliquer les modifications »
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Veuillez choisir dans la colonne de gauche l’appareil que vous souhaitez commander. Si QOR ne détecte aucun appareil, vérifiez que votre ordinateur est sur le même réseau que vos appareils ou qu’un appareil est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Une erreur réseau s’est produite. Vérifiez vos connexions réseau.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossible de se connecter à l’appareil</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Erreur interne</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Une erreur interne s’est produite</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Erreur de mise à jour</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossible de mettre à jour l’appareil</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Pour commencer la mesure rapide, veuillez choisir un appareil dans la colonne de gauche. Si QOR ne détecte aucun appareil, vérifiez que votre ordinateur est sur le même réseau que vos appareils ou qu’un appareil est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.

Avant de continuer, veillez à déconnecter tout système de contrôle IP ou RS-232.</translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Pour commencer à utiliser QOR, veuillez choisir un appareil dans la colonne de gauche. Si QOR ne détecte aucun appareil, vérifiez que votre ordinateur est sur le même réseau que vos appareils compatibles QOR ou qu’un appareil compatible QOR est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.

Avant de continuer, veillez à déconnecter tout système de contrôle IP ou RS-232.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesurer</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>Paramètres QOR avancés</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Résumé et envoi</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Choisir le microphone</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Mesurer votre système</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Vérifier les mesures</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new QOR File</source>
        <translation>Lancer QOR</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>Ouvrir un fichier QOR enregistré</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Lancer la mesure rapide</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Supprimer les réglages QOR d’un appareil</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Outil d’appairage</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du firmware</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Aide sur les niveaux des haut-parleurs</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Les niveaux des haut-parleurs vous permettent de régler le niveau cible de l&apos;ensemble du système ainsi que celui de chaque haut-parleur, par rapport au niveau cible.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revue des mesures</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>Impossible d&apos;afficher les mesures : %1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>Impossible d&apos;enregistrer les mesures à reprendre : %1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>Aide sur la revue des mesures</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>La revue des mesures vous permet de voir les mesures d&apos;origine (non modifiées) de chaque enceinte. Vous pouvez aussi choisir ici de remesurer une enceinte en particulier.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>le ou les haut-parleurs</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>l&apos;avant de la pièce</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>le plafond de la pièce</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>l&apos;arrière gauche de la pièce</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>l&apos;arrière droit de la pièce</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>une zone non valide de la pièce</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Aide sur la mesure</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>L&apos;étape de mesure diffuse une série de tonalités sur chaque canal de haut-parleur et enregistre le résultat, qui servira ensuite au calcul des corrections QOR. Cette opération est répétée à plusieurs positions (nous recommandons de mesurer 5 positions pour la plupart des pièces).

Suivez attentivement les instructions à l&apos;écran pendant cette opération. Elles varient selon le modèle de microphone compatible QOR utilisé. Les suivre permet d&apos;obtenir de meilleures corrections QOR.</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Mesure depuis la position %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>À la position %1, tenez le microphone à hauteur d&apos;oreille et pointez-le directement vers le plafond. Orientez la face avant du microphone vers %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Mesure de %1 depuis la position %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Veuillez patienter pendant la mesure...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Attention requise</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Bruit de fond excessif ou volume insuffisant.</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR est prêt à mesurer les retards relatifs. Placez le microphone à la position d&apos;écoute principale et cliquez sur Reprendre.</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Échec de la mesure de la distance du haut-parleur : %1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT va passer aux retards relatifs. Ce n&apos;est pas un problème, votre système sera correctement aligné dans le temps. Cliquez sur Continuer pour poursuivre.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Le volume de votre caisson de basses est trop faible. Augmentez-le d&apos;environ %1 dB et réessayez, ou cliquez sur Continuer pour poursuivre.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Le volume de votre caisson de basses est trop élevé. Baissez-le d&apos;environ %1 dB et réessayez, ou cliquez sur Continuer pour poursuivre.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Reprise de la mesure depuis la position précédente.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR n&apos;a pas pu terminer la mesure en raison d&apos;un problème audio critique. Vérifiez les connexions du microphone et des haut-parleurs.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Impossible de détecter les appareils audio. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>La mesure est en pause, appuyez sur Reprendre pour continuer</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Mesures terminées</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Reprise dans un instant...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Parcourir pour un fichier d’étalonnage</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Erreur de microphone</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>Le choix du microphone n’a pas pu lister les microphones disponibles. Cela peut arriver si vous avez refusé à QOR Talvane l’accès aux périphériques de capture audio, ou si l’utilisateur actuel n’a pas les droits nécessaires pour accorder cette autorisation. Contactez votre administrateur système.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>Le choix du microphone n’a pas pu configurer le microphone choisi. Il est peut-être utilisé par une autre application ou a été débranché. Appuyez sur « Actualiser les micros » et réessayez.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>Fichier d’étalonnage introuvable</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Erreur : impossible de télécharger le fichier d’étalonnage</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Aide sur le choix du microphone</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>Le choix du microphone indique au logiciel QOR le type de microphone que vous utilisez. Cette étape est importante, car QOR tient compte des caractéristiques de chaque microphone pour calculer les courbes de correction.

Certains microphones portent un numéro de série à 6 chiffres qui permet au logiciel QOR de télécharger des courbes de réponse très précises pour ce microphone précis. Si vous avez un tel microphone, saisissez le numéro de série inscrit sur le microphone et sur son emballage, appuyez sur « Télécharger », et QOR téléchargera automatiquement la courbe de réponse de votre microphone.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Impossible d’ouvrir le fichier. L’emplacement du fichier est introuvable ou le fichier est endommagé.

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>Fichier endommagé</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Mesures incomplètes détectées</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>Le fichier que vous avez ouvert contient une mesure incomplète.

Cliquez sur OK pour vous connecter à un appareil et reprendre les mesures.</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>Aide à l’ouverture de fichier</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>Ouvrir un fichier vous permet d’ouvrir une mesure et une correction QOR enregistrées précédemment.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Play ID Tone</source>
        <translation>Jouer la tonalité d&apos;identification</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Appliquer les modifications</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Sélectionnez le rôle</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Lecture de la tonalité d&apos;identification</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>tonalité terminée</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configuration du rôle</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>modifications terminées</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Modifications terminées</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l&apos;appareil perdue.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Veuillez éteindre puis rallumer l&apos;appareil audio et réessayer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Échec de la mise à jour.</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Aide de l&apos;outil d&apos;appairage</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>L&apos;outil &apos;Outil d&apos;appairage&apos; vous permet d&apos;attribuer manuellement le côté gauche/droit de votre appareil.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>
Cliquez sur Continuer pour revenir à l&apos;écran d&apos;accueil ou sur Annuler pour apporter d&apos;autres modifications.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Réglage automatique de la phase :
Optimise automatiquement la phase du caisson de basses pour l&apos;accorder aux voies avant.</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Veuillez patienter, initialisation ...</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Veuillez patienter, mesure en cours ...</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Aide du réglage automatique de la phase</translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Le réglage automatique de la phase accorde la phase de vos caissons de basses avec les enceintes avant gauche et droite.

Placez le micro à la position d&apos;écoute principale, pointé vers le plafond, et gardez la pièce silencieuse pendant les signaux de test.</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Placez votre micro à la position d&apos;écoute principale, pointé vers le plafond.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Bruit de fond excessif ou volume insuffisant.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>La mesure reprend depuis la position principale.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR n&apos;a pas pu terminer la mesure à cause d&apos;un grave problème audio. Vérifiez les branchements du micro et des enceintes.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Aucun appareil audio trouvé. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>Le réglage de la phase est en pause, appuyez sur Reprendre.</translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>Vous devez transférer les corrections QOR vers votre appareil avant de régler la phase.</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation>Transfert des corrections QOR nécessaire</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Transférer maintenant</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Retour à la synthèse</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR a optimisé la phase entre vos voies avant et vos caissons de basses.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation>Mesure rapide</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Enceinte</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Effacer l’instantané</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Instantané %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connexion à l’appareil perdue. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>QOR n’a pas pu terminer la mesure en raison d’un grave problème audio.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>L’appareil sélectionné ne prend pas en charge la mesure rapide.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Aide de la mesure rapide</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>La mesure rapide joue des balayages de fréquence en continu sur une seule enceinte et affiche la courbe obtenue. Vous pouvez ainsi expérimenter le placement et les réglages des enceintes en dehors de QOR tout en suivant la réponse acoustique, par exemple en réglant la phase et le niveau d’un caisson de basses ou en le déplaçant dans la pièce pour trouver la réponse naturelle la plus plate à différentes positions.

La mesure rapide propose aussi des instantanés de la courbe de réponse actuelle, à comparer avec les courbes obtenues après de nouveaux changements de position ou de réglage de vos enceintes ou caissons de basses.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>You are about to remove all QOR settings from this device. Do you wish to continue?</source>
        <translation>Vous allez supprimer tous les réglages QOR de cet appareil. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>Veuillez patienter pendant la suppression du réglage QOR de l’appareil : %1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>Réglages QOR supprimés.</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>Les paramètres d’égalisation QOR ont été supprimés de l’appareil audio connecté.
Certains réglages effectués par QOR Talvane, comme les filtres de séparation, les niveaux et les distances, ont été conservés.
Pour que les changements prennent effet, éteignez puis rallumez l’appareil.
Cliquez sur OK pour revenir à l’écran d’accueil.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l’appareil perdue.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Éteignez puis rallumez l’appareil audio et réessayez</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>Aide de la suppression des réglages QOR</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>« Supprimer les réglages QOR de l’appareil » supprime tous les réglages QOR transférés sur cet appareil.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visionneuse de courbes</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Créer un PDF des résultats QOR</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Réglage automatique de la phase</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Envoyer vers votre appareil</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>La vérification n&apos;a pas pu être affichée : %1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Envoi disponible</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane est prêt à envoyer les corrections à votre appareil. Sélectionnez « Envoyer maintenant » pour lancer l&apos;envoi. Sélectionnez « Vérifier » pour utiliser la visionneuse de courbes et l&apos;export PDF.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Envoyer maintenant</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane est prêt à envoyer les corrections à votre appareil. Sélectionnez « Envoyer maintenant » pour lancer l&apos;envoi. Sélectionnez « Ajuster les réglages » pour modifier votre configuration avant l&apos;envoi. Sélectionnez « Vérifier » pour utiliser la visionneuse de courbes et l&apos;export PDF.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Ajuster les réglages</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>Aide sur la vérification</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>La vérification affiche la correction QOR avant que vous ne l&apos;envoyiez à votre appareil.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>Cette étape n&apos;a pas pu être affichée : %1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>Vos modifications n&apos;ont pas pu être appliquées : %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Sélection des haut-parleurs</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Aide sur la sélection des haut-parleurs</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>La sélection des haut-parleurs vous permet d&apos;indiquer quels haut-parleurs utiliser dans chacun des profils configurés à l&apos;étape précédente. Par exemple, le profil A peut être configuré pour une lecture surround 7.1.4 canaux avec tous les haut-parleurs filtrés vers un caisson de basses à 80Hz, tandis que le profil B peut être configuré pour une lecture 2 canaux avec les haut-parleurs avant en pleine bande, sans caisson de basses.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Profil des haut-parleurs</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Aide sur les profils des haut-parleurs</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Les profils des haut-parleurs vous permettent de créer jusqu&apos;à quatre profils système, qui peuvent être téléversés sur les appareils prenant en charge plusieurs profils QOR. Vous pouvez ainsi créer plusieurs scénarios de correction QOR. Par exemple, le profil A peut être configuré pour une lecture surround 7.1.4 canaux avec tous les haut-parleurs filtrés vers un caisson de basses à 80Hz, tandis que le profil B peut être configuré pour une lecture 2 canaux avec les haut-parleurs avant en pleine bande, sans caisson de basses.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Demo</source>
        <translation>Démo</translation>
    </message>
    <message>
        <source>Verrin</source>
        <translation>Verrin</translation>
    </message>
    <message>
        <source>Type A</source>
        <translation>Type A</translation>
    </message>
    <message>
        <source>Type B</source>
        <translation>Type B</translation>
    </message>
    <message>
        <source>Type C</source>
        <translation>Type C</translation>
    </message>
    <message>
        <source>Holmund</source>
        <translation>Holmund</translation>
    </message>
    <message>
        <source>Selcourt</source>
        <translation>Selcourt</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qtargets_screen</name>
    <message>
        <source>Targets</source>
        <translation>Cibles</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>Aide sur les cibles</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>Le réglage de la cible vous permet d&apos;ajuster le gain de pièce de la cible et de fixer la fréquence maximale jusqu&apos;à laquelle QOR applique des corrections. Pour les haut-parleurs, vous pouvez régler la fréquence de coupure, les pentes et le facteur Q du passe-bas. Pour les caissons de basses, vous pouvez régler la fréquence de coupure, les pentes et la fréquence minimale à partir de laquelle QOR applique des corrections.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qtimed_button</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupdate_firmware_screen</name>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>Mise à jour en cours.
%1% effectués.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 mis à jour vers %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Mise à jour du micrologiciel terminée</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Votre %1 a été mis à jour vers %2.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l&apos;appareil perdue.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Veuillez éteindre puis rallumer l&apos;appareil audio et réessayer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Échec de la mise à jour.</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>Aide de la mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>L&apos;outil &apos;Mise à jour du micrologiciel&apos; vous permet de mettre à jour manuellement le micrologiciel d&apos;un appareil.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>Envoi terminé</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>L&apos;envoi s&apos;est terminé avec succès.</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Envoi annulé</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>L&apos;envoi a été annulé.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l&apos;appareil perdue.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Veuillez éteindre puis rallumer l&apos;appareil audio et réessayer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>Aide sur l&apos;envoi</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>L&apos;envoi transmet les courbes de correction et les réglages QOR à votre appareil.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Aide de la visionneuse de courbes</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>La visionneuse des courbes de mesure et de correction vous permet d&apos;examiner les courbes de mesure, les courbes cibles et les courbes de correction QOR de chaque enceinte de votre système. Vous pouvez superposer toutes ces courbes sur un même graphique ou les afficher une à une en les activant et en les désactivant.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Créer un PDF des résultats QOR</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation>Aide à la création d&apos;un PDF des résultats QOR</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Créer un PDF des résultats QOR vous permet d&apos;enregistrer un fichier PDF détaillant les corrections QOR. Ce PDF comprendra les graphiques des courbes de mesure, des courbes cibles et des courbes de correction QOR. Vous pouvez choisir d&apos;y inclure un graphique d&apos;ensemble, des groupes d&apos;enceintes ou des réglages.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Mesure A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Mesure B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Mesure C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Mesure D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Nombre de positions à mesurer</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Hauteur 1 (emplacement et type)</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Hauteur 2 (emplacement et type)</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Hauteur 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Ampli avant</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Ampli surround</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Utiliser les canaux de l&apos;ampli arrière pour</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Utiliser les canaux de l&apos;ampli hauteur 2 pour</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Larges</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Hauteurs 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Hauteurs 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Hauteurs 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Caisson(s) de basses</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Avant au plafond</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Milieu au plafond</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Arrière au plafond</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby Atmos avant</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby Atmos milieu</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby Atmos arrière</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Avant mural / encastré</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Arrière mural / encastré</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Surround arrière</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>Zone 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zone 2 à la demande</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Avant large</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Avant (bi-amplification)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Ampli hauteur 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Un caisson</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Deux caissons (mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Deux caissons (stéréo)</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Un</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Deux</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Trois</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Quatre</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Gauche et droite</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Gauche seulement</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Droite seulement</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Pont mono</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Pont stéréo</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesurer votre système</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Appairé</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrique</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Impérial</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Hauteur (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Arrière (sans Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Distance avant gauche</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (caisson)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (caisson)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Réglages communs à tous les profils</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Flat</source>
        <translation>Plat</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>Ordre 1</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>Ordre 2</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>Ordre 3</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>Ordre 4</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>Ordre 5</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>Ordre 6</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>Ordre 7</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>Ordre 8</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>Ordre 9</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>Ordre 10</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>Ordre 11</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>Ordre 12</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>Ordre 13</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>Ordre 14</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>Ordre 15</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>Ordre 16</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Envoyer les basses au caisson</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Avant gauche</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Avant droit</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Large gauche</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Large droit</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Enceinte</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droit</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround gauche</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround droit</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Arrière gauche</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Arrière droit</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Hauteur 1 gauche</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Hauteur 1 droit</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Hauteur 2 gauche</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Hauteur 2 droit</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Hauteur 3 gauche</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Hauteur 3 droit</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>Caisson de basses</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>Caisson de basses 1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>Caisson de basses 2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>Caisson de basses 3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>Caisson de basses 4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Caisson de basses gauche</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Caisson de basses droit</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Woofer gauche</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Woofer droit</translation>
    </message>
    <message>
        <source>Tallow 55K</source>
        <translation>Tallow 55K</translation>
    </message>
    <message>
        <source>Tallow 55K - Left</source>
        <translation>Tallow 55K - Gauche</translation>
    </message>
    <message>
        <source>Tallow 55K - Right</source>
        <translation>Tallow 55K - Droit</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (caisson)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (caisson)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Larges</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Hauteurs 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Hauteurs 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Hauteurs 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Caisson(s) de basses</translation>
    </message>
    <message>
        <source>Tallow(s) 55K</source>
        <translation>Tallow(s) 55K</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Hauteur 2</translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation>QOR activé</translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Mise en pause</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
</context>
</TS>
