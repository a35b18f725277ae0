<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>Informazioni su QOR Talvane</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>Informazioni sulle licenze</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>Copyright © %1 Verrin Acoustics. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versione: %1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>Versione della libreria: %1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane ascolta la vostra stanza attraverso un microfono di misura calibrato e vi adatta il vostro impianto audio: imposta i livelli e i ritardi dei diffusori, sceglie i crossover e calcola equalizzatori che correggono riflessioni, risonanze e onde stazionarie della stanza.</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>Grazie per aver scelto QOR Talvane.</translation>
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
        <translation>Benvenuti in QOR Talvane</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin Room Correction (QOR™) è un sistema proprietario di elaborazione digitale del segnale che consente di ottimizzare in modo rapido e preciso le prestazioni del vostro impianto audio, adattandole alle caratteristiche uniche della vostra stanza. Ascoltando la firma acustica della stanza, QOR regola l’impianto per correggere gli effetti che ne peggiorano le prestazioni (riflessioni, risonanze, onde stazionarie, ecc.) delle varie superfici e degli altri ostacoli presenti.</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>Scegliete una modalità:</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>La modalità automatica rende QOR semplice, evitandovi impostazioni e regolazioni complesse.</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>La modalità professionale vi dà il pieno controllo di QOR. Potete impostare livelli e punti di crossover, regolare le frequenze passa-basso e di correzione massima, configurare e nominare più profili di diffusori, e molto altro.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Attendere il calcolo</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Codice di accesso</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Inserire il codice di accesso</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Inserire un codice di accesso</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visualizzatore curve</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Terminale dati</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>Avvia QOR</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Scegliere un dispositivo</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation>Esporta in PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Attendere l&apos;esportazione del PDF</translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation>Scegliere una posizione per l&apos;esportazione</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>File PDF %1</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Selezionare il file di aggiornamento per %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>File di aggiornamento firmware %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Seleziona un profilo da rivedere:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Seleziona il profilo da regolare:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Seleziona una misurazione:</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>ALTRI STRUMENTI:</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>Benvenuti in QOR Talvane</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation>Questa applicazione misura la stanza d’ascolto attraverso un microfono calibrato e imposta il dispositivo audio in modo da correggere ciò che la stanza aggiunge al suono.

Iniziare una nuova correzione, aprirne una salvata o scegliere uno degli strumenti a sinistra.</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>Informazioni sulle licenze</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane utilizza le seguenti licenze:</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>Vedere &apos;%1&apos; nella cartella dell’applicazione per ulteriori informazioni sulle licenze.</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (obbligatorio)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>Ricerca dei dispositivi in corso</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>Nessun file recente.</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Nessun microfono trovato. Verificare che un microfono compatibile QOR sia collegato al computer con un cavo USB e premere «Aggiorna microfoni».</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>Nessun numero di serie trovato. Inserire un numero di serie qui sotto.</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Seleziona un marchio dall&apos;elenco in alto.</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Misura</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revisione delle misure</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Selezione del microfono</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Selezionare un microfono</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Aggiorna microfoni</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Selezionare il numero di serie riportato sul microfono</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Se QOR non mostra il numero di serie del microfono compatibile QOR, inserirlo qui sotto per scaricare il file di calibrazione oppure cercare un file di calibrazione esistente (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Inserire un numero di serie di 6 cifre</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Download dal web</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Usare questo collegamento per scaricare un file di calibrazione se il pulsante di download automatico di questa pagina non funziona correttamente.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Scegliere un file di calibrazione da aprire</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>File di calibrazione %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Apertura del file</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Attendere l’apertura del file</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Strumento di abbinamento</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Regolazione automatica della fase</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Le modifiche avranno effetto al riavvio dell’applicazione.</translation>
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
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Terminale dati</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivi supportati</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Supporto prodotto</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Invia feedback</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Social media</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Scegliere una cartella in cui salvare</translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation>File QOR3 %1</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Scegliere un file da aprire</translation>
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
        <translation>Misura rapida</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Applica elaborazione</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Livello: %1 dB SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>Selezionare un dispositivo %1 per continuare</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Scegliere dalla colonna a sinistra il dispositivo %1 a cui riconnettersi. Se non è stato rilevato alcun dispositivo, verificare che il computer sia sulla stessa rete dei dispositivi compatibili QOR o che un dispositivo compatibile QOR sia collegato al computer con un cavo USB. Assicurarsi che i dispositivi siano collegati alla corrente e accesi.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - note di rilascio</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Ripristina equalizzazione</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Revisione</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Riepilogo e caricamento</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Grazie per aver scelto Verrin Room Correction (QOR). Se le misurazioni sono complete, puoi caricare i risultati sul dispositivo. Inoltre puoi visualizzare le curve di misurazione e di correzione o salvarle in un PDF da consultare in seguito.</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Selezione dei diffusori</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Profilo dei diffusori</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivi supportati</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Obiettivi</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Caricamento su</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Caricato su</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% completato</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Caricamento completato</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>Reimposta lo zoom del grafico</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Ingrandisci il grafico</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Riduci il grafico</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Piatto</translation>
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
        <translation>Impostazioni comuni a tutti i profili</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Guadagno della stanza (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Frequenza centrale del guadagno della stanza (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Potenziamento dei bassi (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Frequenza centrale del potenziamento dei bassi (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Livello di inclinazione (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Frequenza iniziale dell&apos;inclinazione (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Rilevamento automatico (obiettivo di sistema)</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Frequenza di crossover del subwoofer
(o estensione alle basse frequenze)</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Pendenza del crossover</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Fattore Q del passa-basso</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Rilevamento automatico</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Estensione alle alte frequenze</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Frequenza del passa-alto (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Pendenza del passa-alto</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Frequenza minima
di correzione (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Mostra tutte le posizioni (non modificate)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Mostra combinata (non modificata)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Mostra combinata (con regolazione del livello)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Mostra combinata (con gestione dei bassi e regolazione del livello)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Mostra curva obiettivo</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Mostra curva corretta</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>Mostra regolazione QOR</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Misurazione</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Misurazione con gestione dei bassi</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Obiettivo</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Curva di equalizzazione</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Misurazione combinata</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Risultato</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LevelsTr</name>
    <message>
        <source>Imperial</source>
        <translation>Imperiale</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrico</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Impostazioni comuni a tutti i profili</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Rilevamento automatico (livello di sistema)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Rilevamento automatico (livello di sistema e tutti i canali)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Rilevamento automatico</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Rilevamento automatico (obiettivo di sistema e tutti i canali)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Frequenza di fase</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>Mostra frontespizio</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Mostra grafico/i</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Mostra impostazioni dei profili diffusori</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Mostra impostazioni di attivazione diffusori</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Mostra impostazioni di livello</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Mostra impostazioni obiettivo</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>QOR Mode</source>
        <translation>Modalità QOR</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Modalità demo</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Analisi</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Aggiornamento beta</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>Modalità automatica</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Modalità professionale</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Cinese</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francese</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Giapponese</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Scegli una modalità:
· La modalità automatica mantiene QOR semplice, senza impostazioni o regolazioni complesse.
· La modalità professionale ti dà il pieno controllo di QOR. Puoi impostare livelli e punti di crossover, regolare le frequenze passa-basso e le frequenze di correzione massima e minima, configurare e nominare più serie di misure e profili dei diffusori, e molto altro.</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Attiva la modalità demo, che consente la connessione a dispositivi dimostrativi. L&apos;applicazione deve essere riavviata perché la modifica abbia effetto.</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Scegli la lingua desiderata. L&apos;applicazione deve essere riavviata perché il cambio di lingua abbia effetto.</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation>Attiva l&apos;analisi per migliorare le future versioni di QOR Talvane.</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Attiva l&apos;aggiornamento beta per ricevere notifiche delle nuove versioni beta dell&apos;applicazione. Lascia disattivata questa impostazione per le notifiche delle versioni più stabili.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Frequenza massima
di correzione (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Inserisci un valore</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Rimisura</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>Misurazioni</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>Rinomina: </translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Abilita</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Impossibile verificare gli aggiornamenti</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Impossibile verificare gli aggiornamenti. Controlla la connessione di rete o riprova più tardi.</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Impossibile verificare gli aggiornamenti a causa di un errore. Segnala questo errore.</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Beta è aggiornato</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>Hai l&apos;ultima versione di QOR Talvane Beta, %1</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane è aggiornato</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>Hai l&apos;ultima versione di QOR Talvane, %1</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Esiste un salvataggio automatico</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>Salvare o scartare i progressi?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Apertura di un nuovo file</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Si sta per aprire un nuovo file. Salvare le modifiche?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Impossibile salvare</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Errore: impossibile salvare il file</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Chiusura del file</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Salvare le modifiche?</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Chiusura dell’applicazione</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Rimozione del file</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>Eliminare anche il file stesso?</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Aggiornamento beta disponibile</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>È disponibile un aggiornamento beta di QOR Talvane. Premi «Scarica» per passare dalla versione %1 alla versione %2.</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>È disponibile un aggiornamento di QOR Talvane. Premi «Scarica» per passare dalla versione %1 alla versione %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Impostazioni dei profili diffusori</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 usa %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Elenco dei diffusori attivati</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Impostazioni di livello</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Livello dell&apos;intero profilo: %1 dB</translation>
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
        <translation>Impostazioni del target</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Guadagno della stanza: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Frequenza centrale del guadagno della stanza: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Potenziamento dei bassi: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Frequenza centrale del potenziamento dei bassi: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Livello di inclinazione: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Frequenza iniziale dell&apos;inclinazione: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Frequenza di crossover: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Frequenza del passa-alto: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Pendenza del passa-alto: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Frequenza  minima di correzione: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Filtro di fase: %1 gradi a %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Filtro di fase: %1 gradi</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Pendenza del crossover: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Fattore Q del passa-basso: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Frequenza  massima di correzione: %1 Hz</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Misurazione</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Curva EQ</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenza (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Livello (dB)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Modalità automatica</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Modalità professionale</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>Calcolo</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>Impossibile completare il calcolo: %1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>Guida al calcolo</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Il calcolo è il passaggio in cui vengono create le curve di correzione QOR. Le impostazioni personalizzate configurate nel passaggio precedente vengono applicate alle misurazioni reali nella stanza per regolare l&apos;uscita di ogni diffusore o subwoofer in modo che corrisponda il più possibile alla sua curva obiettivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation>Guida alla configurazione</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation>Configura misurazioni consente di indicare a QOR quali diffusori misurare e da quante posizioni. Per la maggior parte degli ambienti consigliamo 5 posizioni di misura. Di più non è necessariamente meglio.

È possibile creare fino a due configurazioni di misura. È utile se nella stanza avviene una trasformazione importante che può cambiarne la risposta acustica. Ad esempio, una serie di misure può essere presa con lo schermo di proiezione abbassato e un&apos;altra con lo schermo sollevato. Oppure una serie con grandi tende chiuse e un&apos;altra con le tende aperte.</translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation>Impossibile salvare la configurazione: %1</translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation>Impossibile mostrare la configurazione: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connection Error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Connessione a %1 %2 in corso</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>Attendere la connessione</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Disconnessione da %1 %2 in corso</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Attendere l’annullamento della connessione</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nuovo firmware disponibile</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>Aggiornare dalla versione %1 alla versione %2?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 sta verificando la disponibilità di un aggiornamento firmware OTA</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Aggiornamento di %1 %2 in corso</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Attendere l’aggiornamento</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Attendere il riavvio del dispositivo</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Aggiornamento del dispositivo: %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>%1 richiede un aggiornamento del firmware per funzionare con questa versione di QOR Talvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Si è verificato un errore di rete</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossibile connettersi al dispositivo</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Si è verificato un errore interno</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossibile aggiornare il dispositivo</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Connesso al dispositivo %1 %2</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Connessione completata</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Interrogazione della configurazione...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Si è verificato un errore di connessione. Riprovare a connettersi al dispositivo?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Connessione completata</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Invio non riuscito</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Impossibile inviare il messaggio</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connessione al dispositivo persa. Controllare le connessioni di rete.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Guida al terminale dati</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>Lo strumento «Terminale dati» consente di inviare e ricevere manualmente comandi da e verso un dispositivo di destinazione.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Scegliere dalla colonna a sinistra il dispositivo da cui rimuovere le impostazioni QOR. Se QOR non rileva alcun dispositivo, verificare che il computer sia sulla stessa rete dei dispositivi o che un dispositivo sia collegato al computer con un cavo USB. Assicurarsi che i dispositivi siano collegati alla corrente e accesi.</translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Per eseguire un aggiornamento del firmware con QOR, scegliere un dispositivo dalla colonna a sinistra. Se QOR non rileva alcun dispositivo compatibile, verificare che il computer sia sulla stessa rete dei dispositivi il cui firmware può essere aggiornato da QOR o che uno di questi dispositivi sia collegato al computer con un cavo USB. Assicurarsi che i dispositivi siano collegati alla corrente e accesi.</translation>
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
Scegliere dalla colonna a sinistra il dispositivo da associare. Se QOR non rileva alcun dispositivo, verificare che il dispositivo sia collegato al computer con un cavo USB.

Tutti i diffusori Tallow 55K escono dalla fabbrica come diffusore «Sinistro» e cercano automaticamente di associarsi a un diffusore «Destro». Per preparare una coppia di 55K all’uso con QOR, occorre impostarne uno come diffusore «Destro». I diffusori possono essere associati solo se hanno anche lo stesso nome.

Se si associano più coppie di 55K, occorre usare un nome diverso per ogni coppia aggiuntiva di diffusori. È possibile assegnare ai diffusori Tallow 55K un nome personalizzato di massimo 14 caratteri, purché corrisponda a quello del diffusore a cui devono essere associati.

Se si usa un numero dispari di diffusori (ad es. uno come canale centrale), seguire i passaggi qui sotto, ma assegnargli un nome diverso nel menu di associazione, in modo che non tenti di associarsi al diffusore «Destro».

1. Collegare entrambi i diffusori alla rete elettrica
2. Collegare il portatile al diffusore posizionato a destra con il cavo USB in dotazione
3. Fare clic sull’icona del diffusore 55K
4. Nel menu a discesa impostare «Tipo» su «Destro»
5. Fare clic su «Applica modifiche»
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Scegliere dalla colonna a sinistra il dispositivo da controllare. Se QOR non rileva alcun dispositivo, verificare che il computer sia sulla stessa rete dei dispositivi o che un dispositivo sia collegato al computer con un cavo USB. Assicurarsi che i dispositivi siano collegati alla corrente e accesi.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Errore di rete</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Si è verificato un errore di rete. Controllare le connessioni di rete.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossibile connettersi al dispositivo</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Errore interno</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Si è verificato un errore interno</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Errore di aggiornamento</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossibile aggiornare il dispositivo</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Per iniziare con la misura rapida, scegliere un dispositivo dalla colonna a sinistra. Se QOR non rileva alcun dispositivo, verificare che il computer sia sulla stessa rete dei dispositivi o che un dispositivo sia collegato al computer con un cavo USB. Assicurarsi che i dispositivi siano collegati alla corrente e accesi.

Prima di continuare, assicurarsi di scollegare eventuali sistemi di controllo IP o RS-232.</translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Per iniziare a usare QOR, scegliere un dispositivo dalla colonna a sinistra. Se QOR non rileva alcun dispositivo, verificare che il computer sia sulla stessa rete dei dispositivi compatibili QOR o che un dispositivo compatibile QOR sia collegato al computer con un cavo USB. Assicurarsi che i dispositivi siano collegati alla corrente e accesi.

Prima di continuare, assicurarsi di scollegare eventuali sistemi di controllo IP o RS-232.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenza (Hz)</translation>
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
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>Impostazioni QOR avanzate</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Riepilogo e caricamento</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Seleziona microfono</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Misura il tuo sistema</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Rivedi misurazioni</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profili</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selezione</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new QOR File</source>
        <translation>Avvia QOR</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>Apri un file QOR salvato</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Avvia la misura rapida</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Rimuovi le impostazioni QOR da un dispositivo</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Strumento di associazione</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Guida ai livelli dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Livelli dei diffusori consente di regolare il livello obiettivo dell&apos;intero sistema e anche quello di ciascun diffusore, rispetto al livello obiettivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revisione delle misure</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>Impossibile mostrare le misure: %1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>Impossibile salvare le misure da ripetere: %1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>Guida alla revisione delle misure</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>La revisione delle misure consente di vedere le misure originali (non modificate) di ogni diffusore. Qui puoi anche scegliere di rimisurare un diffusore specifico.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>gli altoparlanti</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>la parte anteriore della stanza</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>il soffitto della stanza</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>la parte posteriore sinistra della stanza</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>la parte posteriore destra della stanza</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>una zona non valida della stanza</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inizializzazione</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendere...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Guida alla misurazione</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>La fase di misurazione riproduce una serie di toni attraverso ciascun canale degli altoparlanti e registra il risultato, che verrà usato in seguito per calcolare le correzioni QOR. Questo processo verrà ripetuto in più posizioni (per la maggior parte delle stanze consigliamo di misurare 5 posizioni).

Seguire attentamente le istruzioni sullo schermo durante questo processo. Le istruzioni variano a seconda del modello di microfono compatibile con QOR utilizzato. Seguirle consentirà di ottenere correzioni QOR migliori.</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Misurazione dalla posizione %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>Dalla posizione %1 tenere il microfono all&apos;altezza delle orecchie e puntarlo direttamente verso il soffitto. Orientare la parte frontale del microfono verso %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Misurazione di %1 dalla posizione %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Attendere durante la misurazione...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Attenzione richiesta</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Rumore di fondo eccessivo o volume insufficiente.</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR è pronto a misurare i ritardi relativi. Posizionare il microfono nella posizione di ascolto principale e fare clic su Riprendi.</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Misurazione della distanza dell&apos;altoparlante non riuscita: %1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT passerà ai ritardi relativi. Non è un problema, il sistema sarà allineato correttamente nel tempo. Fare clic su Continua per proseguire.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Il volume del subwoofer è troppo basso. Alzarlo di circa %1 dB e riprovare, oppure fare clic su Continua per proseguire.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Il volume del subwoofer è troppo alto. Abbassarlo di circa %1 dB e riprovare, oppure fare clic su Continua per proseguire.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Prosecuzione della misurazione dalla posizione precedente.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR non è riuscito a completare la misurazione a causa di un grave problema audio. Controllare i collegamenti del microfono e degli altoparlanti.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Impossibile rilevare i dispositivi audio. Controllare le connessioni di rete.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>La misurazione è in pausa, premere Riprendi per continuare</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Misurazioni completate</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Ripresa tra un istante...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posizione %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Cerca un file di calibrazione</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Errore del microfono</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>La selezione del microfono non è riuscita a elencare i microfoni disponibili. Può succedere se in precedenza è stato negato a QOR Talvane l’accesso ai dispositivi di acquisizione audio o se l’utente attuale non ha i diritti per concedere questo permesso. Rivolgersi all’amministratore di sistema.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>La selezione del microfono non è riuscita a configurare il microfono scelto. Potrebbe essere in uso da un’altra applicazione o essere stato scollegato. Premere «Aggiorna microfoni» e riprovare.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>File di calibrazione non trovato</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Errore: impossibile scaricare il file di calibrazione</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Guida alla selezione del microfono</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>La selezione del microfono indica al software QOR il tipo di microfono in uso. Questo passaggio è importante perché QOR tiene conto delle prestazioni del singolo microfono nel calcolo delle curve di correzione.

Alcuni microfoni hanno un numero di serie di 6 cifre che consente al software QOR di scaricare curve di risposta molto precise per quel microfono. Se si dispone di uno di questi microfoni, inserire il numero di serie riportato sul microfono e sulla confezione, premere «Scarica» e QOR scaricherà automaticamente la curva di risposta del microfono.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Impossibile aprire il file. Il percorso del file non è stato trovato o il file è danneggiato.

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>File danneggiato</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Rilevate misurazioni incomplete</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>Il file aperto contiene una misurazione incompleta.

Fai clic su OK per connetterti a un dispositivo e riprendere le misurazioni.</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>Guida all’apertura dei file</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>Apri file consente di aprire una misurazione e una correzione QOR salvate in precedenza.</translation>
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
        <translation>Riproduci tono di identificazione</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Applica modifiche</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inizializzazione</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Selezionare il ruolo</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Riproduzione del tono di identificazione</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>tono completato</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configurazione del ruolo</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>modifiche completate</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Modifiche completate</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegnere e riaccendere il dispositivo audio e riprovare</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Aggiornamento non riuscito.</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Guida allo strumento di abbinamento</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>Lo &apos;Strumento di abbinamento&apos; consente di assegnare manualmente il lato sinistro/destro del dispositivo.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>
Premere Continua per tornare alla schermata iniziale o Annulla per apportare altre modifiche.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Regolazione automatica della fase:
Ottimizza automaticamente la fase del subwoofer per accordarla ai canali frontali.</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Attendere, inizializzazione ...</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Attendere, misurazione in corso ...</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Guida alla regolazione automatica della fase</translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>La regolazione automatica della fase accorda la fase dei subwoofer con i diffusori frontali sinistro e destro.

Posizionare il microfono nella posizione di ascolto principale, rivolto verso il soffitto, e mantenere la stanza silenziosa durante i toni di prova.</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Posizionare il microfono nella posizione di ascolto principale, rivolto verso il soffitto.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Rumore di fondo eccessivo o volume insufficiente.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>La misurazione riprende dalla posizione principale.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR non ha potuto completare la misurazione per un grave problema audio. Controllare i collegamenti del microfono e dei diffusori.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Nessun dispositivo audio trovato. Controllare le connessioni di rete.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>La regolazione della fase è in pausa, premere Riprendi.</translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>Caricare le correzioni QOR sul dispositivo prima di regolare la fase.</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation>Caricamento delle correzioni QOR necessario</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Carica ora</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Torna al riepilogo</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR ha ottimizzato la fase tra i canali frontali e i subwoofer.</translation>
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
        <translation>Misura rapida</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Cancella istantanea</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Istantanea %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connessione al dispositivo persa. Controllare le connessioni di rete.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>QOR non ha potuto completare la misura a causa di un grave problema audio.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>Il dispositivo selezionato non supporta la misura rapida.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Guida alla misura rapida</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>La misura rapida riproduce sweep continui su un singolo diffusore e mostra la curva risultante. Così si può sperimentare con il posizionamento e le impostazioni dei diffusori al di fuori di QOR osservando la risposta acustica, ad esempio regolando fase e livello di un subwoofer o spostandolo nella stanza per trovare la risposta naturale più piatta in varie posizioni.

La misura rapida offre anche istantanee della curva di risposta attuale, da confrontare con le curve ottenute dopo successive modifiche alla posizione o alle impostazioni di diffusori e subwoofer.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>You are about to remove all QOR settings from this device. Do you wish to continue?</source>
        <translation>Si stanno per rimuovere tutte le impostazioni QOR da questo dispositivo. Continuare?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>Attendere la rimozione dell’impostazione QOR dal dispositivo: %1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>Impostazioni QOR rimosse.</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>I parametri di equalizzazione QOR sono stati rimossi dal dispositivo audio collegato.
Alcune regolazioni di QOR Talvane, come crossover, livelli e distanze, sono state mantenute.
Perché le modifiche abbiano effetto, spegnere e riaccendere il dispositivo.
Fare clic su OK per tornare alla schermata iniziale.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegnere e riaccendere il dispositivo audio e riprovare</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>Guida alla rimozione delle impostazioni QOR</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>«Rimuovi impostazioni QOR dal dispositivo» rimuove tutte le impostazioni QOR caricate su questo dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visualizzatore curve</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Crea un PDF dei risultati QOR</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Regolazione automatica della fase</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Carica sul dispositivo</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Rivedi</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>Impossibile mostrare la revisione: %1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Caricamento disponibile</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane è pronto a caricare le correzioni sul dispositivo. Seleziona «Carica ora» per procedere con il caricamento. Seleziona «Rivedi» per usare il visualizzatore di curve e l&apos;esportazione in PDF.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Carica ora</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane è pronto a caricare le correzioni sul dispositivo. Seleziona «Carica ora» per procedere con il caricamento. Seleziona «Modifica impostazioni» per modificare la configurazione prima del caricamento. Seleziona «Rivedi» per usare il visualizzatore di curve e l&apos;esportazione in PDF.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Modifica impostazioni</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>Guida alla revisione</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>La revisione mostra la correzione QOR prima di caricarla sul dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>Impossibile mostrare questo passaggio: %1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>Impossibile applicare le modifiche: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Selezione dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Guida alla selezione dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Selezione dei diffusori consente di indicare quali diffusori usare in ciascuno dei profili impostati nel passaggio precedente. Ad esempio, il profilo A può essere configurato per la riproduzione surround a 7.1.4 canali con tutti i diffusori incrociati con un subwoofer a 80Hz, mentre il profilo B può essere configurato per la riproduzione a 2 canali con i diffusori frontali a gamma intera e senza subwoofer.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Profilo dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Guida ai profili dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>I profili dei diffusori consentono di creare fino a quattro profili di sistema, caricabili sui dispositivi che supportano più profili QOR. In questo modo è possibile creare più scenari di correzione QOR. Ad esempio, il profilo A può essere configurato per la riproduzione surround a 7.1.4 canali con tutti i diffusori incrociati con un subwoofer a 80Hz, mentre il profilo B può essere configurato per la riproduzione a 2 canali con i diffusori frontali a gamma intera e senza subwoofer.</translation>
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
        <translation>Tipo A</translation>
    </message>
    <message>
        <source>Type B</source>
        <translation>Tipo B</translation>
    </message>
    <message>
        <source>Type C</source>
        <translation>Tipo C</translation>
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
        <translation>Obiettivi</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>Guida agli obiettivi</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>Regola obiettivo consente di regolare il guadagno della stanza dell&apos;obiettivo e di impostare la frequenza massima fino a cui QOR applica le correzioni. Per i diffusori è possibile regolare il crossover, le pendenze e il fattore Q del passa-basso. Per i subwoofer è possibile regolare il crossover, le pendenze e la frequenza minima da cui QOR applica le correzioni.</translation>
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
        <translation>Aggiornamento in corso.
%1% completato.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 aggiornato a %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Aggiornamento firmware completato</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Il vostro %1 è stato aggiornato a %2.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegnere e riaccendere il dispositivo audio e riprovare</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Aggiornamento non riuscito.</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>Guida all&apos;aggiornamento firmware</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>Lo strumento &apos;Aggiornamento firmware&apos; consente di aggiornare manualmente il firmware di un dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>Caricamento completato</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>Il caricamento è stato completato correttamente.</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Caricamento annullato</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Il caricamento è stato annullato.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegni e riaccendi il dispositivo audio e riprova</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>Guida al caricamento</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>Il caricamento invia le curve di correzione e le impostazioni QOR al dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Guida del visualizzatore curve</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>Il visualizzatore delle curve di misura e correzione consente di esaminare le curve di misura, le curve target e le curve di correzione QOR di ogni diffusore del sistema. Qui è possibile sovrapporre tutte le curve in un unico grafico oppure visualizzarle singolarmente attivandole e disattivandole.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Crea un PDF dei risultati QOR</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation>Guida alla creazione di un PDF dei risultati QOR</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Crea un PDF dei risultati QOR consente di salvare un file PDF con i dettagli delle correzioni QOR. Il PDF includerà i grafici delle curve di misurazione, delle curve target e delle curve di correzione QOR. È possibile scegliere se includere nel file PDF un grafico generale, singoli gruppi di diffusori o le impostazioni.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Misura A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Misura B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Misura C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Misura D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Numero di posizioni da misurare</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Altezza 1 (posizione e tipo)</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altezza 2 (posizione e tipo)</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Altezza 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Amplificatore anteriore</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Amplificatore surround</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Usa i canali dell&apos;amplificatore posteriore per</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Usa i canali dell&apos;amplificatore altezza 2 per</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Anteriori</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Posteriori</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Altezze 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Altezze 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Altezze 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Anteriore a soffitto</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Centrale a soffitto</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Posteriore a soffitto</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby Atmos anteriore</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby Atmos centrale</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby Atmos posteriore</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Anteriore a parete / a incasso</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Posteriore a parete / a incasso</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Spento</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Anteriore</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Surround posteriori</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>Zona 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Posteriore</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zona 2 su richiesta</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Anteriore wide</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Anteriore (bi-amplificazione)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Amplificatore altezza 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Un subwoofer</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Due subwoofer (mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Due subwoofer (stereo)</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Uno</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Tre</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Quattro</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Sinistra e destra</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Solo sinistra</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Solo destra</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Ponte mono</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Ponte stereo</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Misura il tuo sistema</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Associato</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperiale</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Altezza (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Posteriore (senza Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Distanza anteriore sinistra</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canale 1 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canale 1 (subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canale 2 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canale 2 (subwoofer)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Impostazioni comuni a tutti i profili</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Flat</source>
        <translation>Piatto</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1° ordine</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2° ordine</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3° ordine</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4° ordine</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5° ordine</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6° ordine</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7° ordine</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8° ordine</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9° ordine</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10° ordine</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11° ordine</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12° ordine</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13° ordine</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14° ordine</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15° ordine</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16° ordine</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Invia i bassi al subwoofer</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Anteriore sinistro</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Anteriore destro</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Wide sinistro</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Wide destro</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destro</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround sinistro</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround destro</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Posteriore sinistro</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Posteriore destro</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Altezza 1 sinistro</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Altezza 1 destro</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Altezza 2 sinistro</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Altezza 2 destro</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Altezza 3 sinistro</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Altezza 3 destro</translation>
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
        <translation>Subwoofer sinistro</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer destro</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Woofer sinistro</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Woofer destro</translation>
    </message>
    <message>
        <source>Tallow 55K</source>
        <translation>Tallow 55K</translation>
    </message>
    <message>
        <source>Tallow 55K - Left</source>
        <translation>Tallow 55K - Sinistro</translation>
    </message>
    <message>
        <source>Tallow 55K - Right</source>
        <translation>Tallow 55K - Destro</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canale 1 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canale 1 (subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canale 2 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canale 2 (subwoofer)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Anteriori</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Posteriori</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Altezze 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Altezze 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Altezze 3</translation>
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
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altezza 2</translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation>QOR attivo</translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Messa in pausa</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
</context>
</TS>
