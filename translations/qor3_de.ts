<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>Über QOR Talvane</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>Lizenzinformationen</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>Copyright © %1 Verrin Acoustics. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>Bibliotheksversion: %1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane hört Ihren Raum über ein kalibriertes Messmikrofon und stimmt Ihre Audiogeräte darauf ab: Es stellt Pegel und Verzögerungen Ihrer Lautsprecher ein, wählt Übergangsfrequenzen und passt Entzerrer an, die Reflexionen, Resonanzen und stehende Wellen des Raums ausgleichen.</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>Vielen Dank, dass Sie sich für QOR Talvane entschieden haben.</translation>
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
        <translation>Willkommen bei QOR Talvane</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin Room Correction (QOR™) ist ein eigenes System der digitalen Signalverarbeitung, mit dem Sie die Leistung Ihrer Audiogeräte schnell und genau an die besonderen Eigenschaften Ihres Raums anpassen. QOR hört die akustische Signatur Ihres Raums und stimmt Ihre Geräte so ab, dass die störenden Einflüsse (Reflexionen, Resonanzen, stehende Wellen usw.) der Flächen und anderen Hindernisse im Raum ausgeglichen werden.</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>Bitte wählen Sie einen Modus:</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>Der Automatikmodus macht QOR einfach und erspart Ihnen komplizierte Einstellungen.</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>Der Profimodus gibt Ihnen die volle Kontrolle über QOR. Sie können Pegel und Übergangsfrequenzen festlegen, Tiefpass- und höchste Korrekturfrequenz einstellen, mehrere Lautsprecherprofile anlegen und benennen und vieles mehr.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Bitte warten, es wird berechnet</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Zugangscode</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Bitte geben Sie Ihren Zugangscode ein</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Zugangscode eingeben</translation>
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
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Kurvenansicht</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Datenterminal</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>QOR starten</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Gerät wählen</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Bitte warten, das PDF wird exportiert</translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation>Bitte wählen Sie einen Speicherort für den Export</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>PDF-Dateien %1</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Wählen Sie die Aktualisierungsdatei für %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Firmware-Aktualisierungsdateien %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Profil zur Prüfung wählen:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Profil zur Anpassung wählen:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Messung wählen:</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>WEITERE WERKZEUGE:</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>Willkommen bei QOR Talvane</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation>Diese Anwendung misst Ihren Hörraum über ein kalibriertes Mikrofon und stellt Ihr Audiogerät so ein, dass es korrigiert, was der Raum dem Klang hinzufügt.

Beginnen Sie mit einer neuen Korrektur, öffnen Sie eine gespeicherte oder wählen Sie links eines der Werkzeuge.</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Pegel</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>Lizenzinformationen</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane verwendet die folgenden Lizenzen:</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>Weitere Lizenzinformationen finden Sie in &apos;%1&apos; im Anwendungsordner.</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (erforderlich)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>Geräte werden gesucht</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt verwendeten Dateien.</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Kein Mikrofon gefunden. Bitte prüfen Sie, ob ein QOR-kompatibles Mikrofon über ein USB-Kabel mit Ihrem Computer verbunden ist, und drücken Sie „Mikrofone aktualisieren“.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>Keine Seriennummern gefunden. Geben Sie unten eine Seriennummer ein.</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Bitte wählen Sie oben eine Marke aus.</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Messungen überprüfen</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Mikrofonauswahl</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Wählen Sie ein Mikrofon</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Mikrofone aktualisieren</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Wählen Sie die Seriennummer, die auf dem Mikrofon steht</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Wenn QOR die Seriennummer Ihres QOR-kompatiblen Mikrofons nicht anzeigt, geben Sie sie unten ein, um die Kalibrierdatei herunterzuladen, oder wählen Sie eine vorhandene Kalibrierdatei (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>6-stellige Seriennummer eingeben</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Web-Download</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Verwenden Sie diesen Link, um eine Kalibrierdatei herunterzuladen, wenn der automatische Download auf dieser Seite nicht funktioniert.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Bitte wählen Sie eine Kalibrierdatei zum Öffnen</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Kalibrierdateien %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Datei wird geöffnet</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Bitte warten Sie, während die Datei geöffnet wird</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Kopplungswerkzeug</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Automatische Phasenanpassung</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Änderungen werden nach einem Neustart der Anwendung wirksam.</translation>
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
        <translation>Über</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startbildschirm</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Datenterminal</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Unterstützte Geräte</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Produktsupport</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Soziale Medien</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Bitte wählen Sie einen Ordner zum Speichern</translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation>QOR3-Dateien %1</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Bitte wählen Sie eine Datei zum Öffnen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not %1</source>
        <translation>Nicht %1</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Schnellmessung</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Verarbeitung anwenden</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Pegel: %1 dB SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>Wählen Sie ein Gerät %1, um fortzufahren</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Bitte wählen Sie in der linken Spalte ein Gerät %1, mit dem die Verbindung wiederhergestellt werden soll. Wenn keine Geräte gefunden wurden, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre QOR-kompatiblen Geräte befindet oder ob ein QOR-kompatibles Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte angeschlossen und eingeschaltet sind.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - Versionshinweise</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Entzerrung zurücksetzen</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Überprüfung</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Übersicht &amp; Upload</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Vielen Dank, dass Sie Verrin Room Correction (QOR) verwenden. Wenn Ihre Messungen abgeschlossen sind, können Sie die Ergebnisse auf Ihr Gerät hochladen. Außerdem können Sie Ihre Mess- und Korrekturkurven ansehen oder sie als PDF speichern, um später darauf zurückzugreifen.</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Lautsprecherauswahl</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Lautsprecherprofil</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Unterstützte Geräte</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Zielkurven</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Wird hochgeladen auf</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Hochgeladen auf</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% abgeschlossen</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Upload abgeschlossen</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>Diagrammzoom zurücksetzen</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Diagramm vergrößern</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Diagramm verkleinern</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flach</translation>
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
        <translation>Profilübergreifende Einstellungen</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Raumverstärkung (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Mittenfrequenz der Raumverstärkung (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Bassanhebung (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Mittenfrequenz der Bassanhebung (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Neigungspegel (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Startfrequenz der Neigung (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Automatisch erkennen (systemweites Ziel)</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Subwoofer-Übergangsfrequenz
(oder Tieftonerweiterung)</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Übergangssteilheit</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Tiefpass-Gütefaktor</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Hochtonerweiterung</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Hochpassfrequenz (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Hochpasssteilheit</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Minimale Korrektur-
frequenz (Hz)</translation>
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
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Alle Positionen anzeigen (unverändert)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Kombinierte Kurve anzeigen (unverändert)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Kombinierte Kurve anzeigen (mit Pegelanpassung)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Kombinierte Kurve anzeigen (mit Bassmanagement &amp; Pegelanpassung)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Zielkurve anzeigen</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Korrigierte Kurve anzeigen</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>QOR-Anpassung anzeigen</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Messung mit Bassmanagement</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ-Kurve</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Kombinierte Messung</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LevelsTr</name>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Profilübergreifende Einstellungen</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Automatisch erkennen (systemweiter Pegel)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Automatisch erkennen (systemweiter Pegel und alle Kanäle)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Automatisch erkennen (systemweites Ziel und alle Kanäle)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Phasenfrequenz</translation>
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
        <translation>Titelseite anzeigen</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Diagramm(e) anzeigen</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Lautsprecherprofile anzeigen</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Lautsprecherauswahl anzeigen</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Pegeleinstellungen anzeigen</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Zieleinstellungen anzeigen</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>QOR Mode</source>
        <translation>QOR-Modus</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Demo-Modus</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Beta-Updates</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>Automatikmodus</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Profimodus</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Bitte wählen Sie einen Modus:
· Der Automatikmodus hält QOR einfach und erspart Ihnen komplexe Einstellungen oder Anpassungen.
· Der Profimodus gibt Ihnen die volle Kontrolle über QOR. Sie können Pegel und Übergangsfrequenzen einstellen, Tiefpassfrequenzen sowie höchste und niedrigste Korrekturfrequenzen anpassen, mehrere Messreihen und Lautsprecherprofile anlegen und benennen und vieles mehr.</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Aktiviert den Demo-Modus, der Verbindungen zu Demonstrationsgeräten erlaubt. Die Anwendung muss neu gestartet werden, damit diese Änderung wirksam wird.</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Wählen Sie die gewünschte Sprache. Die Anwendung muss neu gestartet werden, damit die Sprachänderung wirksam wird.</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation>Aktivieren Sie die Analyse, um künftige Versionen von QOR Talvane zu verbessern.</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Aktivieren Sie Beta-Updates, um über neue Beta-Versionen der Anwendung informiert zu werden. Lassen Sie diese Einstellung aus, um nur über stabilere Versionen informiert zu werden.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Maximale Korrektur-
frequenz (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Wert eingeben</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Erneut messen</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>Umbenennen: </translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Suche nach Updates nicht möglich</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Die Suche nach Updates ist nicht möglich. Bitte prüfen Sie Ihre Netzwerkverbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Wegen eines Fehlers ist die Suche nach Updates nicht möglich. Bitte melden Sie diesen Fehler.</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Beta ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>Sie haben die neueste Version von QOR Talvane Beta, %1</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>Sie haben die neueste Version von QOR Talvane, %1</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Automatische Sicherung vorhanden</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>Fortschritt speichern oder verwerfen?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Neue Datei öffnen</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Es wird eine neue Datei geöffnet. Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Fehler: Die Datei konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Datei schließen</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Datei entfernen</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>Möchten Sie auch die Datei selbst löschen?</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Beta-Update verfügbar</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Für QOR Talvane ist ein Beta-Update verfügbar. Klicken Sie auf „Herunterladen“, um von Version %1 auf Version %2 zu aktualisieren.</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Für QOR Talvane ist ein Update verfügbar. Klicken Sie auf „Herunterladen“, um von Version %1 auf Version %2 zu aktualisieren.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Einstellungen der Lautsprecherprofile</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 verwendet %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Liste der aktivierten Lautsprecher</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Pegeleinstellungen</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Pegel des gesamten Profils: %1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1: %2 dB, %3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1: %2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>Zieleinstellungen</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Raumverstärkung: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Mittenfrequenz der Raumverstärkung: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Bassanhebung: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Mittenfrequenz der Bassanhebung: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Neigungspegel: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Startfrequenz der Neigung: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Übergangsfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Hochpassfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Hochpasssteilheit: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Minimale  Korrekturfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Phasenfilter: %1 Grad bei %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Phasenfilter: %1 Grad</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Übergangssteilheit: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Tiefpass-Gütefaktor: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Maximale  Korrekturfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ-Kurve</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Pegel (dB)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Automatikmodus</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Profimodus</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>Berechnung</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>Die Berechnung konnte nicht abgeschlossen werden: %1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>Hilfe zur Berechnung</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Beim Berechnen werden Ihre QOR-Korrekturkurven erstellt. Dabei werden die im letzten Schritt gewählten Einstellungen auf Ihre realen Messungen im Raum angewendet, um die Ausgabe jedes Lautsprechers oder Subwoofers so anzupassen, dass sie ihrer Zielkurve möglichst genau entspricht.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation>Hilfe zur Konfiguration</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation>Unter „Messungen konfigurieren“ legen Sie fest, welche Lautsprecher QOR messen soll und von wie vielen Positionen aus. Für die meisten Räume empfehlen wir 5 Messpositionen. Mehr ist nicht unbedingt besser.

Sie können bis zu zwei Messkonfigurationen anlegen. Das ist nützlich, wenn sich der Raum so stark verändert, dass sich seine akustische Antwort ändert. Zum Beispiel kann eine Messreihe mit heruntergelassener Leinwand und eine weitere mit eingefahrener Leinwand aufgenommen werden. Oder eine Messreihe bei geschlossenen schweren Vorhängen und eine weitere bei geöffneten.</translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation>Die Konfiguration konnte nicht übernommen werden: %1</translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation>Die Konfiguration konnte nicht angezeigt werden: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Verbindung mit %1 %2 wird hergestellt</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>Bitte warten, die Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Verbindung mit %1 %2 wird getrennt</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Bitte warten, der Verbindungsaufbau wird abgebrochen</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Neue Firmware verfügbar</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>Möchten Sie von Version %1 auf Version %2 aktualisieren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 sucht nach einem OTA-Firmware-Update</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>%1 %2 wird aktualisiert</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Bitte warten, das Update läuft</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Bitte warten, das Gerät wird neu gestartet</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Gerät wird aktualisiert: %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>%1 benötigt ein Firmware-Update, um mit dieser Version von QOR Talvane zu funktionieren</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Ein Netzwerkfehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Verbindung zum Gerät nicht möglich</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Ein interner Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Das Gerät kann nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Verbunden mit Gerät %1 %2</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Verbindung hergestellt</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Konfiguration wird abgefragt...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Ein Verbindungsfehler ist aufgetreten. Möchten Sie erneut versuchen, eine Verbindung zum Gerät herzustellen?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Verbindung hergestellt</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Senden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Die Nachricht konnte nicht gesendet werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Verbindung zum Gerät verloren. Prüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Hilfe zum Datenterminal</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>Mit dem „Datenterminal“ senden Sie Befehle von Hand an ein Zielgerät und empfangen seine Antworten.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Bitte wählen Sie in der linken Spalte das Gerät, von dem Sie die QOR-Einstellungen entfernen möchten. Wenn QOR keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre Geräte befindet oder ob ein Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte angeschlossen und eingeschaltet sind.</translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Um mit QOR ein Firmware-Update durchzuführen, wählen Sie bitte in der linken Spalte ein Gerät. Wenn QOR keine kompatiblen Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre per QOR aktualisierbaren Geräte befindet oder ob ein per QOR aktualisierbares Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte angeschlossen und eingeschaltet sind.</translation>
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
Bitte wählen Sie in der linken Spalte das Gerät, das Sie koppeln möchten. Wenn QOR keine Geräte findet, prüfen Sie, ob Ihr Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist.

Alle Tallow 55K-Lautsprecher sind ab Werk als Lautsprecher „Links“ eingestellt und suchen automatisch einen Lautsprecher „Rechts“, mit dem sie sich koppeln. Um ein Paar 55K für QOR einzurichten, müssen Sie einen der beiden als Lautsprecher „Rechts“ einstellen. Lautsprecher lassen sich nur koppeln, wenn sie außerdem denselben Namen tragen.

Wenn Sie mehrere Paare 55K koppeln, braucht jedes weitere Lautsprecherpaar einen anderen Namen. Sie können Ihren Tallow 55K-Lautsprechern eigene Namen mit bis zu 14 Zeichen geben, solange der Name mit dem des Lautsprechers übereinstimmt, mit dem sie gekoppelt werden sollen.

Wenn Sie eine ungerade Anzahl von Lautsprechern verwenden (z. B. einen als Center-Kanal), folgen Sie den Schritten unten, geben Sie diesem Lautsprecher im Kopplungsmenü aber einen anderen Namen, damit er nicht versucht, sich mit dem Lautsprecher „Rechts“ zu koppeln.

1. Schließen Sie beide Lautsprecher an das Stromnetz an
2. Verbinden Sie Ihren Laptop über das mitgelieferte USB-Kabel mit dem Lautsprecher, den Sie rechts aufgestellt haben
3. Klicken Sie auf das Symbol des 55K-Lautsprechers
4. Stellen Sie im Dropdown-Menü „Typ“ auf „Rechts“
5. Klicken Sie auf „Änderungen übernehmen“
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Bitte wählen Sie in der linken Spalte das Gerät, das Sie steuern möchten. Wenn QOR keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre Geräte befindet oder ob ein Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte angeschlossen und eingeschaltet sind.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Ein Netzwerkfehler ist aufgetreten. Bitte prüfen Sie Ihre Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Verbindung zum Gerät nicht möglich</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Ein interner Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Update-Fehler</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Das Gerät kann nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Um mit der Schnellmessung zu beginnen, wählen Sie bitte in der linken Spalte ein Gerät. Wenn QOR keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre Geräte befindet oder ob ein Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte angeschlossen und eingeschaltet sind.

Trennen Sie vor dem Fortfahren alle IP- oder RS-232-Steuerungssysteme.</translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Um QOR zu verwenden, wählen Sie bitte in der linken Spalte ein Gerät. Wenn QOR keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre QOR-kompatiblen Geräte befindet oder ob ein QOR-kompatibles Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte angeschlossen und eingeschaltet sind.

Trennen Sie vor dem Fortfahren alle IP- oder RS-232-Steuerungssysteme.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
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
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>Erweiterte QOR-Einstellungen</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Übersicht &amp; Upload</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Mikrofon auswählen</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>System messen</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Messungen prüfen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Zielkurve</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new QOR File</source>
        <translation>QOR starten</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>Gespeicherte QOR-Datei öffnen</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Schnellmessung starten</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>QOR-Einstellungen von einem Gerät entfernen</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Kopplungswerkzeug</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Hilfe zu den Lautsprecherpegeln</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Mit den Lautsprecherpegeln stellen Sie den Zielpegel des gesamten Systems ein und außerdem den Pegel jedes einzelnen Lautsprechers relativ zum Zielpegel.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>Messungen überprüfen</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>Die Messungen konnten nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>Die erneut zu messenden Messungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>Hilfe zum Überprüfen der Messungen</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>Hier sehen Sie die ursprünglichen (unveränderten) Messungen jedes Lautsprechers. Sie können hier auch einzelne Lautsprecher erneut messen lassen.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>die Lautsprecher</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>die Vorderseite Ihres Raums</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>die Decke Ihres Raums</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>den hinteren linken Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>den hinteren rechten Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>einen ungültigen Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Hilfe zur Messung</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>Im Messschritt wird über jeden Lautsprecherkanal eine Reihe von Tönen wiedergegeben und das Ergebnis aufgezeichnet, um es später bei der Berechnung der QOR-Korrekturen zu verwenden. Dieser Vorgang wird an mehreren Messpunkten wiederholt (für die meisten Räume empfehlen wir, 5 Messpunkte zu messen).

Bitte befolgen Sie während dieses Vorgangs sorgfältig die Anweisungen auf dem Bildschirm. Diese Anweisungen hängen vom Modell des verwendeten QOR-kompatiblen Mikrofons ab. Wenn Sie sie befolgen, erhalten Sie bessere QOR-Korrekturen.</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Messung von Messpunkt %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>Halten Sie das Mikrofon an Messpunkt %1 auf Ohrhöhe und richten Sie es direkt zur Decke. Richten Sie die Vorderseite des Mikrofons auf %2 aus.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Messung von %1 an Messpunkt %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Bitte warten, Messung läuft...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Aufmerksamkeit erforderlich</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Zu starke Hintergrundgeräusche oder zu geringe Lautstärke.</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR ist bereit, die relativen Verzögerungen zu messen. Stellen Sie das Mikrofon an die Hauptabhörposition und klicken Sie auf Fortsetzen.</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Messung des Lautsprecherabstands fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT wechselt zu relativen Verzögerungen. Das ist kein Problem, Ihr System wird trotzdem korrekt zeitlich ausgerichtet. Klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Die Lautstärke Ihres Subwoofers ist zu niedrig. Bitte erhöhen Sie sie um etwa %1 dB und wiederholen Sie die Messung, oder klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Die Lautstärke Ihres Subwoofers ist zu hoch. Bitte verringern Sie sie um etwa %1 dB und wiederholen Sie die Messung, oder klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Die Messung wird am vorherigen Messpunkt fortgesetzt.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR konnte die Messung wegen eines schwerwiegenden Audioproblems nicht abschließen. Überprüfen Sie die Mikrofon- und Lautsprecherverbindungen.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Audiogeräte konnten nicht gefunden werden. Überprüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>Die Messung ist angehalten. Drücken Sie Fortsetzen, um weiterzumachen.</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Messungen abgeschlossen</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Es geht gleich weiter...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Messpunkt %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Kalibrierdatei auswählen</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Mikrofonfehler</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>Die Mikrofonauswahl konnte die verfügbaren Mikrofone nicht auflisten. Das kann geschehen, wenn Sie QOR Talvane den Zugriff auf Audioaufnahmegeräte verweigert haben oder der aktuelle Benutzer nicht die Rechte hat, diese Erlaubnis zu erteilen. Wenden Sie sich an Ihren Systemadministrator.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>Die Mikrofonauswahl konnte das gewählte Mikrofon nicht einrichten. Möglicherweise wird es von einer anderen Anwendung verwendet oder es wurde getrennt. Drücken Sie „Mikrofone aktualisieren“ und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>Kalibrierdatei nicht gefunden</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Fehler: Die Kalibrierdatei konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Hilfe zur Mikrofonauswahl</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>Mit der Mikrofonauswahl teilen Sie der QOR-Software mit, welche Art von Mikrofon Sie verwenden. Dieser Schritt ist wichtig, weil QOR die Eigenschaften des einzelnen Mikrofons bei der Berechnung der Korrekturkurven berücksichtigt.

Manche Mikrofone tragen eine 6-stellige Seriennummer, mit der die QOR-Software sehr genaue Frequenzgänge genau dieses Mikrofons herunterladen kann. Wenn Sie ein solches Mikrofon haben, geben Sie die Seriennummer ein, die auf dem Mikrofon und auf der Verpackung steht, drücken Sie „Herunterladen“, und QOR lädt den Frequenzgang Ihres Mikrofons automatisch herunter.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Die Datei kann nicht geöffnet werden. Der Speicherort wurde nicht gefunden oder die Datei ist beschädigt.

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>Datei beschädigt</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Unvollständige Messungen erkannt</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>Die geöffnete Datei enthält eine unvollständige Messung.

Klicken Sie auf OK, um eine Verbindung mit einem Gerät herzustellen und die Messungen fortzusetzen.</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>Hilfe zum Öffnen von Dateien</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>Mit „Datei öffnen“ können Sie eine zuvor gespeicherte QOR-Messung und -Korrektur öffnen.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Play ID Tone</source>
        <translation>Erkennungston abspielen</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Wird initialisiert</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Wählen Sie die Rolle</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Erkennungston wird abgespielt</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>Ton beendet</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Rolle wird eingestellt</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>Änderungen abgeschlossen</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Änderungen abgeschlossen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Aktualisierung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Hilfe zum Kopplungswerkzeug</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>Mit dem &apos;Kopplungswerkzeug&apos; können Sie Ihrem Gerät manuell die linke oder rechte Seite zuweisen.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>
Klicken Sie auf „Weiter“, um zum Startbildschirm zu gelangen, oder auf „Abbrechen“, um weitere Änderungen vorzunehmen.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Automatische Phasenanpassung:
Optimiert die Phaseneinstellung des Subwoofers automatisch passend zu den Frontkanälen.</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Bitte warten, wird initialisiert ...</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Bitte warten, es wird gemessen ...</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Hilfe zur automatischen Phasenanpassung</translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Die automatische Phasenanpassung gleicht die Phase Ihrer Subwoofer an die Lautsprecher vorne links und rechts an.

Stellen Sie das Mikrofon an die Hauptabhörposition, zur Decke gerichtet, und halten Sie den Raum ruhig, während die Testtöne spielen.</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Stellen Sie Ihr Mikrofon an die Hauptabhörposition, zur Decke gerichtet.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Zu viel Hintergrundgeräusch oder zu geringe Lautstärke.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>Die Messung wird an der Hauptposition fortgesetzt.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR konnte die Messung wegen eines schweren Audioproblems nicht abschließen. Prüfen Sie die Mikrofon- und Lautsprecheranschlüsse.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Audiogeräte wurden nicht gefunden. Prüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>Die automatische Phasenanpassung ist angehalten, drücken Sie Fortsetzen.</translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>Sie müssen QOR-Korrekturen auf Ihr Gerät hochladen, bevor Sie die Phase anpassen.</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation>QOR-Korrekturen müssen hochgeladen werden</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Jetzt hochladen</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Zurück zur Übersicht</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR hat die Phase zwischen Ihren Frontkanälen und Subwoofern optimiert.</translation>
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
        <translation>Schnellmessung</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Momentaufnahme löschen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Momentaufnahme %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Verbindung zum Gerät verloren. Prüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>QOR konnte die Messung wegen eines schweren Audioproblems nicht abschließen.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>Das gewählte Gerät unterstützt keine Schnellmessung.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Hilfe zur Schnellmessung</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>Mit der Schnellmessung lassen Sie fortlaufend Tonsweeps über einen einzelnen Lautsprecher laufen und sehen die sich ergebende Kurve. So können Sie außerhalb von QOR mit Aufstellung und Einstellungen der Lautsprecher experimentieren und dabei den akustischen Frequenzgang verfolgen, zum Beispiel wenn Sie einen Subwoofer über Phase und Pegel einstellen oder ihn im Raum verschieben, um an verschiedenen Stellen den gleichmäßigsten natürlichen Frequenzgang zu finden.

Die Schnellmessung bietet außerdem Momentaufnahmen der aktuellen Frequenzgangkurve. Damit vergleichen Sie die Momentaufnahme mit den Kurven, die sich aus späteren Änderungen an Aufstellung oder Einstellungen Ihrer Lautsprecher oder Subwoofer ergeben.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>You are about to remove all QOR settings from this device. Do you wish to continue?</source>
        <translation>Sie sind dabei, alle QOR-Einstellungen von diesem Gerät zu entfernen. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>Bitte warten, die QOR-Einstellung wird vom Gerät entfernt: %1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>QOR-Einstellungen entfernt.</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>Die QOR-Entzerrungsparameter wurden vom verbundenen Audiogerät entfernt.
Einige Anpassungen von QOR Talvane wie Übergangsfrequenzen, Pegel und Abstände bleiben erhalten.
Damit die Änderungen wirksam werden, muss das Gerät aus- und wieder eingeschaltet werden.
Klicken Sie auf OK, um zum Startbildschirm zurückzukehren.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>Hilfe zum Entfernen der QOR-Einstellungen</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>„QOR-Einstellungen vom Gerät entfernen“ entfernt alle QOR-Einstellungen, die auf dieses Gerät übertragen wurden.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Kurvenansicht</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>PDF der QOR-Ergebnisse erstellen</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Automatische Phasenanpassung</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Auf Ihr Gerät hochladen</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Überprüfen</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>Die Überprüfung konnte nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Upload verfügbar</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane ist bereit, die Korrekturen auf Ihr Gerät hochzuladen. Wählen Sie „Jetzt hochladen“, um mit dem Upload fortzufahren. Wählen Sie „Überprüfen“, um die Kurvenansicht und den PDF-Export zu verwenden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Jetzt hochladen</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane ist bereit, die Korrekturen auf Ihr Gerät hochzuladen. Wählen Sie „Jetzt hochladen“, um mit dem Upload fortzufahren. Wählen Sie „Einstellungen anpassen“, um Ihre Konfiguration vor dem Hochladen zu bearbeiten. Wählen Sie „Überprüfen“, um die Kurvenansicht und den PDF-Export zu verwenden.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Einstellungen anpassen</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>Hilfe zur Überprüfung</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>Die Überprüfung zeigt die QOR-Korrektur, bevor Sie sie auf Ihr Gerät hochladen.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>Dieser Schritt konnte nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>Ihre Änderungen konnten nicht übernommen werden: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Lautsprecherauswahl</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Hilfe zur Lautsprecherauswahl</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Mit der Lautsprecherauswahl legen Sie fest, welche Lautsprecher in jedem der im vorigen Schritt eingerichteten Profile verwendet werden. Zum Beispiel kann Profil A für 7.1.4-Kanal-Surround-Wiedergabe eingerichtet werden, bei der alle Lautsprecher bei 80Hz an einen Subwoofer übergeben, während Profil B für 2-Kanal-Wiedergabe mit Frontlautsprechern im vollen Frequenzbereich ohne Subwoofer eingerichtet wird.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Lautsprecherprofil</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Hilfe zu den Lautsprecherprofilen</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Mit Lautsprecherprofilen erstellen Sie bis zu vier Systemprofile, die auf Geräte hochgeladen werden können, die mehrere QOR-Profile unterstützen. So lassen sich mehrere QOR-Korrekturszenarien anlegen. Zum Beispiel kann Profil A für 7.1.4-Kanal-Surround-Wiedergabe eingerichtet werden, bei der alle Lautsprecher bei 80Hz an einen Subwoofer übergeben, während Profil B für 2-Kanal-Wiedergabe mit Frontlautsprechern im vollen Frequenzbereich ohne Subwoofer eingerichtet wird.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Verrin</source>
        <translation>Verrin</translation>
    </message>
    <message>
        <source>Type A</source>
        <translation>Typ A</translation>
    </message>
    <message>
        <source>Type B</source>
        <translation>Typ B</translation>
    </message>
    <message>
        <source>Type C</source>
        <translation>Typ C</translation>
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
        <translation>Zielkurven</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>Hilfe zu den Zielkurven</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>Mit der Zielanpassung stellen Sie die Raumverstärkung der Zielkurve ein und legen die höchste Frequenz fest, bis zu der QOR korrigiert. Für Lautsprecher lassen sich Übergangsfrequenz, Flankensteilheit und Tiefpass-Güte einstellen. Für Subwoofer lassen sich Übergangsfrequenz, Flankensteilheit und die niedrigste Frequenz einstellen, ab der QOR korrigiert.</translation>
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
        <translation>Aktualisierung läuft.
%1% abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 auf %2 aktualisiert</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Firmware-Aktualisierung abgeschlossen</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Ihr %1 wurde auf %2 aktualisiert.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Aktualisierung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>Hilfe zur Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>Mit dem Werkzeug &apos;Firmware-Aktualisierung&apos; können Sie die Firmware eines Geräts manuell aktualisieren.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>Upload abgeschlossen</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>Der Upload wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Upload abgebrochen</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Der Upload wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>Hilfe zum Upload</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>Beim Upload werden die QOR-Korrekturkurven und -Einstellungen an Ihr Gerät gesendet.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Hilfe zur Kurvenansicht</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>Mit der Mess- und Korrekturkurvenansicht prüfen Sie die Messkurven, Zielkurven und QOR-Korrekturkurven jedes Lautsprechers Ihres Systems. Sie können alle Kurven in einem Diagramm überlagern oder jede einzeln betrachten, indem Sie Kurven ein- und ausschalten.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>PDF der QOR-Ergebnisse erstellen</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation>Hilfe zum Erstellen eines PDF der QOR-Ergebnisse</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Mit „PDF der QOR-Ergebnisse erstellen“ speichern Sie eine PDF-Datei mit den Einzelheiten der QOR-Korrekturen. Das PDF enthält Diagramme der Messkurven, der Zielkurven und der QOR-Korrekturkurven. Sie können wählen, ob ein Übersichtsdiagramm, einzelne Lautsprechergruppen oder Einstellungen in die PDF-Datei aufgenommen werden.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Messung A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Messung B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Messung C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Messung D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Anzahl der Messpunkte</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Höhe 1 (Ort und Art)</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Höhe 2 (Ort und Art)</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Höhe 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Front-Verstärker</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Surround-Verstärker</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Kanäle des hinteren Verstärkers nutzen für</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Kanäle des Höhe-2-Verstärkers nutzen für</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Höhen 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Höhen 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Höhen 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Vorne Deckeneinbau</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Mitte Deckeneinbau</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Hinten Deckeneinbau</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Vorne Dolby Atmos</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Mitte Dolby Atmos</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Hinten Dolby Atmos</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Vorne Wandmontage / Wandeinbau</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Hinten Wandmontage / Wandeinbau</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Hintere Surround</translation>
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
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zone 2 bei Bedarf</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Vorne breit</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Vorne (Bi-Amping)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Höhe-1-Verstärker</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Ein Subwoofer</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Zwei Subwoofer (Mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Zwei Subwoofer (Stereo)</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Eins</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Zwei</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Drei</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Vier</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Links und rechts</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Nur links</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Nur rechts</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Mono gebrückt</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Stereo gebrückt</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>System einmessen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Gekoppelt</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Höhe (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Hinten (kein Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Abstand vorne links</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Kanal 1 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Kanal 1 (Subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Kanal 2 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Kanal 2 (Subwoofer)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Profilübergreifende Einstellungen</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Flat</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1. Ordnung</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2. Ordnung</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3. Ordnung</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4. Ordnung</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5. Ordnung</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6. Ordnung</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7. Ordnung</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8. Ordnung</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9. Ordnung</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10. Ordnung</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11. Ordnung</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12. Ordnung</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13. Ordnung</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14. Ordnung</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15. Ordnung</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16. Ordnung</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Bass an den Subwoofer</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Vorne links</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Vorne rechts</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Breit links</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Breit rechts</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround links</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround rechts</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Hinten links</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Hinten rechts</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Höhe 1 links</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Höhe 1 rechts</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Höhe 2 links</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Höhe 2 rechts</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Höhe 3 links</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Höhe 3 rechts</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>Subwoofer 1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>Subwoofer 2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>Subwoofer 3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>Subwoofer 4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Subwoofer links</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer rechts</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Tieftöner links</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Tieftöner rechts</translation>
    </message>
    <message>
        <source>Tallow 55K</source>
        <translation>Tallow 55K</translation>
    </message>
    <message>
        <source>Tallow 55K - Left</source>
        <translation>Tallow 55K - Links</translation>
    </message>
    <message>
        <source>Tallow 55K - Right</source>
        <translation>Tallow 55K - Rechts</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Kanal 1 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Kanal 1 (Subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Kanal 2 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Kanal 2 (Subwoofer)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Höhen 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Höhen 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Höhen 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Tallow(s) 55K</source>
        <translation>Tallow(s) 55K</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Messpunkt</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Höhe 2</translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation>QOR an</translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
</TS>
