<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>About QOR Talvane</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>Licensing Information</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>Copyright © %1 Verrin Acoustics. All rights reserved.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>Library Version: %1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalizers that correct the reflections, resonances and standing waves of the room.</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>Thank you for choosing QOR Talvane.</translation>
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
        <translation>Welcome to QOR Talvane</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>Please choose a mode:</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Please wait while calculating</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation></translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Passcode</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Please enter your passcode</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Enter a passcode</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Curve Viewer</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Data Terminal</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>Launch QOR</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Choose a device</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Select the update file for the %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Firmware update files %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Select a profile to review:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Select Profile to Adjust:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Select a Measurement:</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>OTHER TOOLS:</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>Welcome to QOR Talvane</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Set Speaker Levels</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>Licensing Information</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane makes use of the following licenses:</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>See &apos;%1&apos; in the application folder for more licensing information.</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>Searching for devices</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>No recent files.</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Microphone not found. Please check that a QOR compatible microphone is connected to your computer with a USB cable and press &apos;Refresh Mics&apos;.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>No serial numbers found. Try submitting a serial number below.</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Please select a brand from the list above.</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Measurement Review</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Microphone Selection</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Select a microphone</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Refresh Mics</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Select a serial number that matches the serial number found on the microphone</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Enter a 6 digit serial number</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Web Download</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Please choose a calibration file to open</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Calibration files %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Opening File</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Please wait while opening the file</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Pairing Tool</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>The application must be restarted for changes to take effect.</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not %1</source>
        <translation>Not %1</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Quick Measure</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Apply Processing</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Level: %1 db SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>Select a %1 Device to Continue</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devices or that a QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - release notes</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Reset Equalization</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Review QOR Results</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Review Summary &amp; Upload</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Thank you for using Verrin Room Correction (QOR).</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Select Speaker(s)</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Speaker Profiles</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Supported Devices</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Adjust Targets</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>QOR corrections are uploading to</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>QOR corrections uploaded to</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% completed</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>QOR upload complete!</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>Reset graph zoom</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Zoom in graph</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Zoom out graph</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flat</translation>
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
        <translation>Profile Wide Settings</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Room Gain (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Room Gain Center Frequency (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Bass Boost (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Bass Boost Center Frequency (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Tilt Level (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Tilt Start Frequency (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Auto-detect (system wide target)</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Crossover Slope</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Low-Pass Q Factor</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Autodetect</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>High-Frequency Extension</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>High-Pass Frequency (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>High-Pass Slope</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Minimum Correction
Frequency (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Show All Positions (unaltered)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Show Combined (unaltered)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Show Combined (with level adjustment)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Show Combined (with bass management &amp; level adjustment)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Show Target Curve</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Show Corrected Curve</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>Show QOR Adjustment</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Bass Managed Measurement</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ Curve</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Combined Measurement</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LevelsTr</name>
    <message>
        <source>Imperial</source>
        <translation></translation>
    </message>
    <message>
        <source>Level</source>
        <translation></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation></translation>
    </message>
    <message>
        <source>Units</source>
        <translation></translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Profile Wide Settings</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Auto-detect (system wide level)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Auto-detect (system wide level and all channels)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Autodetect</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Auto-detect (system wide target and all channels)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Phase Frequency</translation>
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
        <translation>Show Title Page</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Show Graph(s)</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Show Speaker Profile Settings</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Show Speaker Enabled Settings</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Show Level Settings</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Show Target Settings</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QOR Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Maximum Correction
Frequency (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Remeasure</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>Rename: </translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Unable to Check for Updates</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Unable to check for updates. Please check your network connection or try again later.</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Unable to check for updates because an error occurred. Please report this error.</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Beta is up to date</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>You have the latest version of QOR Talvane Beta, %1.</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane is up to date</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>You have the latest version of QOR Talvane, %1.</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Beta Update Available</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>A beta update is available for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Update Available</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>An update is available for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Professional</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>The calculation could not be completed: %1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>Calculation Help</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation></translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation></translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation></translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation></translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Connecting to %1 %2</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>Please wait while connecting</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Disconnecting from %1 %2</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Please wait while cancelling connection</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 is checking for an OTA firmware update</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Updating %1 %2</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Please wait while updating</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Please wait while restarting the device</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Updating device %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>%1 needs a firmware update to work with this version of QOR Talvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>A network error has occurred</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Unable to connect to the device</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>An internal error has occurred</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Unable to update the device</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Connection Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Connected to device %1 %2</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Connection complete</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Querying configuration...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>A connection error has occurred. Would you like to retry connecting to the device?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Connection Complete</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Send Failed</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Failed to send the message</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Lost connection to device. Check network connections.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Data Terminal Help</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Network Error</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>A network error has occurred. Please check your network connections.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Connection Error</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Unable to connect to the device</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Internal Error</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>An internal error has occurred</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Update Error</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Unable to update the device</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that a QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.

Before continuing be sure to disconnect any IP or RS-232 control systems.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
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
        <translation>Measure</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>Advanced QOR Settings</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Summary &amp; Upload</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Select Microphone</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Measure Your System</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Review Measurements</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Levels</translation>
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
        <translation>Launch QOR</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>Open a Saved QOR File</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Launch Quick Measure</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Remove QOR Settings From a Device</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Pairing Tool</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>Set Speaker Levels</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Speaker Levels Help</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Here you set the overall target level and, for each speaker, how much louder or quieter it should play than that level. The charts show each speaker&apos;s measured response with the change applied.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>Measurement Review</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>The measurements could not be shown: %1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>The measurements to take again could not be stored: %1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>Measurement Review Help</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>speaker(s)</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>front of your room</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>ceiling of your room</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>back left of your room</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>back right of your room</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>invalid region of your room</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initializing</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Measurement Help</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Measuring from position %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Measuring %1 from position %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Please wait while measuring...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Attention Needed</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Excessive background noise or insufficient volume level.</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Speaker distance measurement failed: %1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Continuing measurement from previous position.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Unable to discover audio devices. Check network connections.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>Measurement is paused, press resume to continue</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Measurements Complete</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Resuming momentarily...</translation>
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
        <translation>Download</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Browse for a calibration file</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Microphone Error</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>Microphone Selection was unable to list the available microphones. This can happen if you have previously denied QOR Talvane access to audio capture devices, or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>Microphone Selection was unable to configure your selected microphone. The microphone may be in use by another application or it may have been disconnected. Press &apos;Refresh Mics&apos; and try again.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>Calibration file not found</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Error: Unable to download calibration file</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Microphone Selection Help</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, press &apos;Download&apos;, and QOR will automatically download the response curve for your microphone.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Unable to open the file. The file location is not found or the file is corrupt.

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>File Corrupted</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Incomplete Measurements Detected</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>Open File Help</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>Open File allows you to open an QOR measurement and correction that was previously saved.</translation>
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
        <translation>Play ID Tone</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Apply Changes</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initializing</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Select the personality</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Playing ID Tone</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>tone complete</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configuring personality</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>changes complete</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Changes Complete</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Device connection lost.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Please power cycle the audio device and try again</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Update Failed.</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Canceled</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Pairing Tool Help</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Automatic Phase Adjustment:
Automatically optimizes subwoofer phase setting to match front channels and uploads to the audio device when complete.</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Automatic Phase Adjustment matches the phase of your subwoofer(s) with the front left and right speakers on compatible preamplifiers and integrated amplifiers.

Place the microphone at the primary listening position, pointing towards the ceiling, and keep the room quiet while the test tones play. QOR measures the speakers together at several phase settings and keeps the one at which they add up best.</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Place your microphone at the primary listening position, pointing towards the ceiling.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>You must upload QOR corrections to your device before adjusting the phase.</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR has finished optimizing the phase between your front channels and subwoofer(s) and uploaded the settings to your audio device.</translation>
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
        <translation>Quick Measure</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Clear Snapshot</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Snapshot %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Lost connection to device. Check network connections.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>QOR could not complete measuring due to a critical audio problem.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>Selected device does not support Quick Measure.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Quick Measure Help</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>You are about to remove all QOR settings from this device. Do you wish to continue?</source>
        <translation>You are about to remove all QOR settings from this device. Do you wish to continue?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>Please wait while removing the qor setting from the device: %1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>QOR Settings Removed.</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Device connection lost.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Please power cycle the audio device and try again</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>Remove QOR Settings from Device Help</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Curve Viewer</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Create a PDF of QOR Talvane Results</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Launch Automatic Phase Adjustment</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Upload to Your Device</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>The review could not be shown: %1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>An Upload is Available</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane is ready to upload corrections to your device. Select &quot;Upload Now&quot; to proceed with the upload. Select &quot;Review&quot; to use curve viewer and PDF exporting features.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Upload Now</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane is ready to upload corrections to your device. Select &quot;Upload Now&quot; to proceed with the upload. Select &quot;Adjust Settings&quot; to edit your configuration before uploading. Select &quot;Review&quot; to use curve viewer and PDF exporting features.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Adjust Settings</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>Review Summary &amp; Upload Help</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>Review is the last step before the correction goes to your device. For each speaker, the chart shows the measured response, the target it is corrected towards and the response after correction. Use the curve viewer to look at every curve in detail, or create a PDF to keep a record. When you are satisfied, select &quot;Upload to Your Device&quot; to send the correction to your device. You can come back and upload again at any time.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>This step could not be shown: %1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>Your changes could not be applied: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Select Speaker(s)</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Select Speakers Help</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Here you choose, for each profile from the previous step, which groups of speakers take part in the correction. The picture of the room shows the speakers that are switched on. The main speakers cannot be switched off.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Speaker Profiles</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Set Up Speaker Profile(s) Help</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>A device can keep several speaker profiles, and you can switch between them on the device. Here you choose which profiles to use, give each one a name and choose which set of measurements it is based on. For example, one profile can use every speaker with the bass sent to the subwoofer, while another uses only the front speakers playing at full range.</translation>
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
        <translation>Adjust Targets</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>Adjust Targets Help</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>Here you shape the target the correction aims for: the room gain in the bass, and the highest frequency that is corrected. For speakers you can set the crossover, its slope and the low-pass Q. For subwoofers you can set the crossover, the slope and the lowest frequency that is corrected.</translation>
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
        <translation>Update in progress.
%1% complete.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 updated to %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Firmware update complete</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Your %1 has been updated to %2.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Device connection lost.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Please power cycle the audio device and try again</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Update Failed.</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>Firmware Update Help</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>Upload complete.</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>Upload completed.</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Upload canceled.</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Upload canceled.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>QOR lost its connection with your audio device.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Please try again after power cycling your audio device (turn it off and on). </translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>Upload to Your Device Help</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>Upload sends the QOR correction curves and settings to your device. Keep the device switched on and connected until the upload is complete. If the connection is lost, power cycle the device (turn it off and on) and select Retry: the upload then starts again from the beginning. When the upload is complete you return to the review, from where you can upload again at any time.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Curve Viewer Help</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Number of positions</source>
        <translation>Number of positions to measure</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Height 1 (location and type)</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Height 2 (location and type)</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Use Back Amp channels for</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Use Height 2 Amp channels for</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer(s)</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Front Dolby Atmos</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Middle Dolby Atmos</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Back Dolby Atmos</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Front On-Wall / In-Wall</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Back On-Wall / In-Wall</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Back Surrounds</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Two Subs (Mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Two Subs (Stereo)</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure Your System</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation></translation>
    </message>
    <message>
        <source>Measurement A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Small</source>
        <translation>Send bass to the sub</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer(s)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3rd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallow 55K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallow 55K - Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallow 55K - Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallow(s) 55K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pausing</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
</context>
</TS>
