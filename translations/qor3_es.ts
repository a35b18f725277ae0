<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>Acerca de QOR Talvane</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>Información de licencias</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>Copyright © %1 Verrin Acoustics. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>Versión de la biblioteca: %1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane escucha su sala a través de un micrófono de medición calibrado y ajusta su equipo de audio a ella: establece los niveles y retardos de sus altavoces, elige los cruces y ajusta ecualizadores que corrigen las reflexiones, resonancias y ondas estacionarias de la sala.</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>Gracias por elegir QOR Talvane.</translation>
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
        <translation>Bienvenido a QOR Talvane</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin Room Correction (QOR™) es un sistema propio de procesamiento digital de señal que le permite optimizar con rapidez y precisión el rendimiento de su equipo de audio para adaptarlo a las características únicas de su sala. Escuchando la firma acústica de su sala, QOR puede ajustar su equipo para corregir los efectos que merman el rendimiento (reflexiones, resonancias, ondas estacionarias, etc.) de las distintas superficies y demás obstáculos de la sala.</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>Elija un modo:</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>El modo automático hace que QOR sea sencillo y le libera de ajustes complejos.</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>El modo profesional le da el control total de QOR. Puede fijar niveles y puntos de cruce, ajustar las frecuencias de paso bajo y de corrección máxima, configurar y nombrar varios perfiles de altavoces, y mucho más.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Espere mientras se calcula</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Código de acceso</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Introduzca su código de acceso</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Introduzca un código de acceso</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visor de curvas</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de datos</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>Iniciar QOR</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Elija un dispositivo</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation>Exportar a PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Espere mientras se exporta el PDF</translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation>Elija una ubicación para la exportación</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>Archivos PDF %1</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Seleccione el archivo de actualización para %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Archivos de actualización de firmware %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Seleccione un perfil para revisar:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Seleccione el perfil que desea ajustar:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Seleccione una medición:</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>OTRAS HERRAMIENTAS:</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>Bienvenido a QOR Talvane</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation>Esta aplicación mide su sala de escucha a través de un micrófono calibrado y ajusta su dispositivo de audio para corregir lo que la sala añade al sonido.

Empiece una corrección nueva, abra una guardada o elija una de las herramientas de la izquierda.</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>Información de licencias</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane utiliza las siguientes licencias:</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>Consulte &apos;%1&apos; en la carpeta de la aplicación para más información sobre licencias.</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (obligatorio)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>Buscando dispositivos</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>No hay archivos recientes.</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>No se encontró ningún micrófono. Compruebe que hay un micrófono compatible con QOR conectado al ordenador mediante un cable USB y pulse «Actualizar micrófonos».</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>No se encontraron números de serie. Introduzca un número de serie abajo.</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Seleccione una marca de la lista de arriba.</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Medir</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revisión de mediciones</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Selección de micrófono</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Seleccione un micrófono</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Actualizar micrófonos</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Seleccione el número de serie que figura en el micrófono</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Si QOR no muestra el número de serie de su micrófono compatible con QOR, introdúzcalo abajo para descargar su archivo de calibración o busque un archivo de calibración existente (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Introduzca un número de serie de 6 dígitos</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Descarga web</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Use este enlace para descargar un archivo de calibración si el botón de descarga automática de esta página no funciona correctamente.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Elija un archivo de calibración para abrir</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Archivos de calibración %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Abriendo archivo</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Espere mientras se abre el archivo</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Herramienta de emparejamiento</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Ajuste automático de fase</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Los cambios se aplicarán al reiniciar la aplicación.</translation>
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
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de datos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivos compatibles</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Soporte del producto</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Elija una carpeta donde guardar</translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation>Archivos QOR3 %1</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Elija un archivo para abrir</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not %1</source>
        <translation>No %1</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Medición rápida</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Aplicar procesamiento</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Nivel: %1 dB SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>Seleccione un dispositivo %1 para continuar</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Elija en la columna de la izquierda el dispositivo %1 al que desea volver a conectarse. Si no se ha detectado ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos compatibles con QOR o que hay un dispositivo compatible con QOR conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - notas de la versión</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Restablecer ecualización</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Revisión</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Resumen y carga</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Gracias por usar Verrin Room Correction (QOR). Si sus mediciones están completas, puede cargar los resultados en su dispositivo. Además, puede ver sus curvas de medición y de corrección o guardarlas en un PDF para consultarlas más adelante.</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Selección de altavoces</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Perfil de altavoces</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivos compatibles</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Objetivos</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Cargando en</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Cargado en</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% completado</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Carga completa</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>Restablecer el zoom del gráfico</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Acercar el gráfico</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Alejar el gráfico</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plano</translation>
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
        <translation>Ajustes comunes a todos los perfiles</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Ganancia de la sala (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Frecuencia central de la ganancia de la sala (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Refuerzo de graves (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Frecuencia central del refuerzo de graves (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Nivel de inclinación (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Frecuencia inicial de la inclinación (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Detección automática (objetivo de todo el sistema)</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Frecuencia de cruce del subwoofer
(o extensión de baja frecuencia)</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Pendiente de cruce</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Factor Q del paso bajo</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Detección automática</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Extensión de alta frecuencia</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Frecuencia del paso alto (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Pendiente del paso alto</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Frecuencia mínima
de corrección (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Mostrar todas las posiciones (sin modificar)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Mostrar combinada (sin modificar)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Mostrar combinada (con ajuste de nivel)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Mostrar combinada (con gestión de graves y ajuste de nivel)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Mostrar curva objetivo</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Mostrar curva corregida</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>Mostrar ajuste QOR</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Medición</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Medición con gestión de graves</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Curva de ecualización</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Medición combinada</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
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
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrico</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Ajustes comunes a todos los perfiles</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Detección automática (nivel de todo el sistema)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Detección automática (nivel del sistema y todos los canales)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Detección automática</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Detección automática (objetivo del sistema y todos los canales)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Frecuencia de fase</translation>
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
        <translation>Mostrar portada</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Mostrar gráfico(s)</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Mostrar ajustes de perfiles de altavoces</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Mostrar ajustes de altavoces activados</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Mostrar ajustes de nivel</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Mostrar ajustes de objetivo</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>QOR Mode</source>
        <translation>Modo QOR</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Modo de demostración</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Analítica</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Actualización beta</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>Modo automático</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Modo profesional</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Elija un modo:
· El modo automático mantiene QOR sencillo y le libra de ajustes complejos.
· El modo profesional le da control total sobre QOR. Puede fijar niveles y puntos de cruce, ajustar frecuencias de paso bajo y las frecuencias de corrección máxima y mínima, configurar y nombrar varios conjuntos de mediciones y perfiles de altavoces, y mucho más.</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Activa el modo de demostración, que permite conectarse a dispositivos de demostración. Debe reiniciar la aplicación para que este cambio surta efecto.</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Elija el idioma que desee. Debe reiniciar la aplicación para que el cambio de idioma surta efecto.</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation>Active la analítica para mejorar futuras versiones de QOR Talvane.</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Active la actualización beta para recibir avisos de nuevas versiones beta de la aplicación. Déjela desactivada para recibir avisos de versiones más estables.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Frecuencia máxima
de corrección (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Introduzca un valor</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Volver a medir</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>Mediciones</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>Renombrar: </translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>No se pueden buscar actualizaciones</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>No se pueden buscar actualizaciones. Compruebe su conexión de red o inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>No se pueden buscar actualizaciones porque se ha producido un error. Informe de este error.</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Beta está actualizado</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>Tiene la última versión de QOR Talvane Beta, %1</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane está actualizado</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>Tiene la última versión de QOR Talvane, %1</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Existe un guardado automático</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>¿Desea guardar o descartar el progreso?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Abrir un archivo nuevo</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Se va a abrir un archivo nuevo. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>No se puede guardar</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Error: no se pudo guardar el archivo</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Cerrar el archivo</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Cerrar la aplicación</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Quitar el archivo</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>¿Desea eliminar también el propio archivo?</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Actualización beta disponible</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Hay una actualización beta disponible para QOR Talvane. Pulse «Descargar» para actualizar de la versión %1 a la versión %2.</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Hay una actualización disponible para QOR Talvane. Pulse «Descargar» para actualizar de la versión %1 a la versión %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Ajustes de perfiles de altavoces</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 usa %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Lista de altavoces activados</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Ajustes de nivel</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Nivel de todo el perfil: %1 dB</translation>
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
        <translation>Ajustes de objetivo</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Ganancia de sala: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Frecuencia central de la ganancia de sala: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Refuerzo de graves: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Frecuencia central del refuerzo de graves: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Nivel de inclinación: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Frecuencia inicial de la inclinación: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Frecuencia de cruce: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Frecuencia del paso alto: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Pendiente del paso alto: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Frecuencia  mínima de corrección: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Filtro de fase: %1 grados a %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Filtro de fase: %1 grados</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Pendiente de cruce: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Factor Q del paso bajo: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Frecuencia  máxima de corrección: %1 Hz</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Medición</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Curva de EQ</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frecuencia (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Nivel (dB)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Modo automático</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Modo profesional</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>Cálculo</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>No se pudo completar el cálculo: %1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>Ayuda de cálculo</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Calcular es el paso en el que se crean sus curvas de corrección QOR. Aquí, los ajustes personalizados que configuró en el paso anterior se aplican a sus mediciones reales en la sala para ajustar la salida de cada altavoz o subwoofer de modo que se acerque lo más posible a su curva objetivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation>Ayuda de configuración</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation>Configurar mediciones le permite indicar a QOR qué altavoces desea medir y desde cuántas posiciones. Para la mayoría de las salas recomendamos 5 posiciones de medición. Más no siempre es mejor.

Puede crear hasta dos configuraciones de medición. Esto es útil si en la sala se produce un cambio importante que pueda alterar su respuesta acústica. Por ejemplo, puede tomar un conjunto de mediciones con una pantalla de proyección desplegada y otro con la pantalla recogida. O un conjunto con unas cortinas grandes cerradas y otro con las cortinas abiertas.</translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation>No se pudo guardar la configuración: %1</translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation>No se pudo mostrar la configuración: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connection Error</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Conectando con %1 %2</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>Espere mientras se establece la conexión</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Desconectando de %1 %2</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Espere mientras se cancela la conexión</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nuevo firmware disponible</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>¿Desea actualizar de la versión %1 a la versión %2?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 está buscando una actualización de firmware OTA</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Actualizando %1 %2</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Espere mientras se actualiza</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Espere mientras se reinicia el dispositivo</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Actualizando el dispositivo %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>%1 necesita una actualización de firmware para funcionar con esta versión de QOR Talvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Se ha producido un error de red</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>No se puede conectar con el dispositivo</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Se ha producido un error interno</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>No se puede actualizar el dispositivo</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Conectado al dispositivo %1 %2</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Conexión completada</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Consultando la configuración...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Se ha producido un error de conexión. ¿Desea volver a intentar conectarse al dispositivo?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Conexión completada</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Error de envío</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>No se pudo enviar el mensaje</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Se perdió la conexión con el dispositivo. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Ayuda del terminal de datos</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>La herramienta «Terminal de datos» le permite enviar y recibir comandos manualmente a y desde un dispositivo de destino.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Elija en la columna de la izquierda el dispositivo del que desea eliminar los ajustes de QOR. Si QOR no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos o que hay un dispositivo conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Para actualizar el firmware con QOR, elija un dispositivo en la columna de la izquierda. Si QOR no detecta ningún dispositivo compatible, compruebe que el ordenador está en la misma red que sus dispositivos cuyo firmware puede actualizar QOR o que hay uno de estos dispositivos conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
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
Elija en la columna de la izquierda el dispositivo que desea emparejar. Si QOR no detecta ningún dispositivo, compruebe que el dispositivo está conectado al ordenador mediante un cable USB.

Todos los altavoces Tallow 55K salen de fábrica como altavoz «Izquierdo» y buscan automáticamente emparejarse con un altavoz «Derecho». Para preparar una pareja de 55K para usar QOR, debe configurar uno de ellos como altavoz «Derecho». Los altavoces solo se pueden emparejar si además tienen el mismo nombre.

Si empareja varias parejas de 55K, tendrá que usar un nombre distinto para cada pareja adicional de altavoces. Puede dar a sus altavoces Tallow 55K un nombre personalizado de hasta 14 caracteres, siempre que coincida con el del altavoz con el que debe emparejarse.

Si usa un número impar de altavoces (por ejemplo, uno como canal central), siga los pasos de abajo, pero cámbiele el nombre en el menú de emparejamiento para que no intente emparejarse con el altavoz «Derecho».

1. Conecte ambos altavoces a la red eléctrica
2. Conecte su portátil al altavoz que colocó a la derecha con el cable USB suministrado
3. Haga clic en el icono del altavoz 55K
4. En el menú desplegable, ponga «Tipo» en «Derecho»
5. Haga clic en «Aplicar cambios»
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Elija en la columna de la izquierda el dispositivo que desea controlar. Si QOR no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos o que hay un dispositivo conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Error de red</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Se ha producido un error de red. Compruebe sus conexiones de red.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>No se puede conectar con el dispositivo</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Error interno</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Se ha producido un error interno</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Error de actualización</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>No se puede actualizar el dispositivo</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Para empezar con la medición rápida, elija un dispositivo en la columna de la izquierda. Si QOR no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos o que hay un dispositivo conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.

Antes de continuar, asegúrese de desconectar cualquier sistema de control IP o RS-232.</translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Para empezar a usar QOR, elija un dispositivo en la columna de la izquierda. Si QOR no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos compatibles con QOR o que hay un dispositivo compatible con QOR conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.

Antes de continuar, asegúrese de desconectar cualquier sistema de control IP o RS-232.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frecuencia (Hz)</translation>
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
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Medir</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>Ajustes avanzados de QOR</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Resumen y carga</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Seleccionar micrófono</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Medir su sistema</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Revisar mediciones</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new QOR File</source>
        <translation>Iniciar QOR</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>Abrir un archivo QOR guardado</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Iniciar la medición rápida</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Eliminar los ajustes de QOR de un dispositivo</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Herramienta de emparejamiento</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Ayuda de niveles de altavoces</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Niveles de altavoces le permite ajustar el nivel objetivo del sistema en su conjunto y también el de cada altavoz del sistema, en relación con el nivel objetivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revisión de mediciones</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>No se pudieron mostrar las mediciones: %1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>No se pudieron guardar las mediciones que se repetirán: %1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>Ayuda de revisión de mediciones</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>La revisión de mediciones le permite ver las mediciones originales (sin modificar) de cada altavoz. Aquí también puede elegir volver a medir un altavoz concreto.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>los altavoces</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>la parte delantera de la sala</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>el techo de la sala</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>la parte trasera izquierda de la sala</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>la parte trasera derecha de la sala</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>una zona no válida de la sala</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Ayuda de medición</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>El paso de medición reproduce una serie de tonos por cada canal de altavoz y graba el resultado para usarlo después al calcular las correcciones QOR. Este proceso se repetirá en varias posiciones (recomendamos medir 5 posiciones en la mayoría de las salas).

Siga con atención las instrucciones en pantalla durante este proceso. Estas instrucciones varían según el modelo de micrófono compatible con QOR que se utilice. Seguirlas dará como resultado mejores correcciones QOR.</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Midiendo desde la posición %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>Desde la posición %1, sostenga el micrófono a la altura de los oídos y apúntelo directamente hacia el techo. Oriente la cara frontal del micrófono hacia %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Midiendo %1 desde la posición %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Espere mientras se mide...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Se requiere atención</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Ruido de fondo excesivo o nivel de volumen insuficiente.</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR está listo para medir los retardos relativos. Coloque el micrófono en la posición de escucha principal y haga clic en Reanudar.</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Error al medir la distancia del altavoz: %1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT cambiará a retardos relativos. No es un problema: su sistema quedará correctamente alineado en el tiempo. Haga clic en Continuar para seguir.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>El volumen de su subwoofer es demasiado bajo. Súbalo unos %1 dB y vuelva a intentarlo, o haga clic en Continuar para seguir.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>El volumen de su subwoofer es demasiado alto. Bájelo unos %1 dB y vuelva a intentarlo, o haga clic en Continuar para seguir.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Continuando la medición desde la posición anterior.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR no pudo completar la medición debido a un problema de audio grave. Compruebe las conexiones del micrófono y de los altavoces.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>No se pudieron detectar los dispositivos de audio. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>La medición está en pausa; pulse Reanudar para continuar</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Mediciones completadas</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Se reanudará en un momento...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posición %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Buscar un archivo de calibración</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Error del micrófono</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>La selección de micrófono no pudo enumerar los micrófonos disponibles. Puede ocurrir si antes denegó a QOR Talvane el acceso a los dispositivos de captura de audio o si el usuario actual no tiene permisos suficientes para concederlo. Póngase en contacto con el administrador del sistema.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>La selección de micrófono no pudo configurar el micrófono elegido. Es posible que otra aplicación lo esté usando o que se haya desconectado. Pulse «Actualizar micrófonos» e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>Archivo de calibración no encontrado</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Error: no se pudo descargar el archivo de calibración</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Ayuda de selección de micrófono</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>La selección de micrófono indica al software QOR qué tipo de micrófono utiliza. Este paso es importante porque QOR tiene en cuenta el comportamiento de cada micrófono al calcular las curvas de corrección.

Algunos micrófonos llevan un número de serie de 6 dígitos que permite al software QOR descargar curvas de respuesta muy precisas de ese micrófono concreto. Si tiene uno de estos micrófonos, introduzca el número de serie que figura en el micrófono y en la caja, pulse «Descargar» y QOR descargará automáticamente la curva de respuesta de su micrófono.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>No se puede abrir el archivo. No se encuentra la ubicación del archivo o el archivo está dañado.

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>Archivo dañado</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Se detectaron mediciones incompletas</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>El archivo que ha abierto tiene una medición incompleta.

Haga clic en Aceptar para conectarse a un dispositivo y reanudar las mediciones.</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>Ayuda para abrir archivo</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>Abrir archivo le permite abrir una medición y corrección de QOR guardada anteriormente.</translation>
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
        <translation>Reproducir tono de identificación</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Aplicar cambios</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Seleccione la función</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Reproduciendo tono de identificación</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>tono completado</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configurando la función</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>cambios completados</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Cambios completados</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se perdió la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y vuelva a encender el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Error en la actualización.</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Ayuda de la herramienta de emparejamiento</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>La herramienta &apos;Herramienta de emparejamiento&apos; le permite asignar manualmente el lado izquierdo/derecho de su dispositivo.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>
Pulse Continuar para ir a la pantalla de inicio o Cancelar para hacer más cambios.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Ajuste automático de fase:
Optimiza automáticamente la fase del subwoofer para que coincida con los canales frontales.</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Espere, inicializando ...</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Espere, midiendo ...</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Ayuda del ajuste automático de fase</translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>El ajuste automático de fase iguala la fase de sus subwoofers con los altavoces frontales izquierdo y derecho.

Coloque el micrófono en la posición de escucha principal, apuntando al techo, y mantenga la sala en silencio mientras suenan los tonos de prueba.</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Coloque el micrófono en la posición de escucha principal, apuntando al techo.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Ruido de fondo excesivo o volumen insuficiente.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>Continuando la medición desde la posición principal.</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>QOR no pudo completar la medición por un problema de audio grave. Compruebe las conexiones del micrófono y de los altavoces.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>No se encuentran dispositivos de audio. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>El ajuste de fase está en pausa, pulse Reanudar para continuar.</translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>Debe cargar las correcciones QOR en su dispositivo antes de ajustar la fase.</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation>Es necesario cargar las correcciones QOR</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Cargar ahora</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Volver a la revisión</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR ha optimizado la fase entre los canales frontales y los subwoofers.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation>Medición rápida</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Borrar instantánea</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Instantánea %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Se perdió la conexión con el dispositivo. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>QOR no pudo completar la medición debido a un problema de audio grave.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>El dispositivo seleccionado no admite la medición rápida.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Ayuda de medición rápida</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>La medición rápida reproduce barridos de tono continuos en un único altavoz y muestra la curva resultante. Así puede experimentar con la colocación y los ajustes de los altavoces fuera de QOR mientras observa la respuesta acústica, por ejemplo al ajustar la fase y el nivel de un subwoofer o al moverlo por la sala en busca de la respuesta natural más plana en distintas posiciones.

La medición rápida también ofrece instantáneas de la curva de respuesta actual, para compararlas con las curvas que resultan de cambios posteriores en la posición o los ajustes de sus altavoces o subwoofers.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>You are about to remove all QOR settings from this device. Do you wish to continue?</source>
        <translation>Está a punto de eliminar todos los ajustes de QOR de este dispositivo. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>Espere mientras se elimina el ajuste de QOR del dispositivo: %1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>Ajustes de QOR eliminados.</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>Los parámetros de ecualización de QOR se han eliminado del dispositivo de audio conectado.
Algunos ajustes realizados por QOR Talvane, como los cruces, los niveles y las distancias, se han mantenido.
Para que los cambios surtan efecto, apague y vuelva a encender el dispositivo.
Haga clic en OK para volver a la pantalla de bienvenida.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se perdió la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y vuelva a encender el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>Ayuda para eliminar los ajustes de QOR del dispositivo</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>«Eliminar los ajustes de QOR del dispositivo» elimina todos los ajustes de QOR que se hayan cargado en este dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visor de curvas</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Crear un PDF de los resultados de QOR</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Ajuste automático de fase</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Cargar en su dispositivo</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Revisar</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>No se pudo mostrar la revisión: %1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Carga disponible</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane está listo para cargar las correcciones en su dispositivo. Seleccione «Cargar ahora» para continuar con la carga. Seleccione «Revisar» para usar el visor de curvas y la exportación a PDF.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Cargar ahora</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane está listo para cargar las correcciones en su dispositivo. Seleccione «Cargar ahora» para continuar con la carga. Seleccione «Ajustar configuración» para editar su configuración antes de cargar. Seleccione «Revisar» para usar el visor de curvas y la exportación a PDF.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Ajustar configuración</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>Ayuda de revisión</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>La revisión muestra la corrección QOR antes de cargarla en su dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>No se pudo mostrar este paso: %1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>No se pudieron aplicar sus cambios: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Selección de altavoces</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Ayuda de selección de altavoces</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Selección de altavoces le permite indicar qué altavoces se usan en cada uno de los perfiles configurados en el paso anterior. Por ejemplo, el perfil A puede configurarse para reproducción envolvente de 7.1.4 canales con todos los altavoces cruzados a un subwoofer a 80Hz, y el perfil B para reproducción de 2 canales con los altavoces frontales a rango completo y sin subwoofer.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Perfil de altavoces</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Ayuda de perfiles de altavoces</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Los perfiles de altavoces le permiten crear hasta cuatro perfiles del sistema que pueden cargarse en los dispositivos que admiten varios perfiles QOR. Así puede crear varios escenarios de corrección QOR. Por ejemplo, el perfil A puede configurarse para reproducción envolvente de 7.1.4 canales con todos los altavoces cruzados a un subwoofer a 80Hz, y el perfil B para reproducción de 2 canales con los altavoces frontales a rango completo y sin subwoofer.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Demo</source>
        <translation>Demostración</translation>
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
        <translation>Objetivos</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>Ayuda de objetivos</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>Ajustar objetivo le permite ajustar el objetivo de ganancia de la sala y fijar la frecuencia máxima hasta la que QOR aplicará correcciones. Para los altavoces puede ajustar el cruce, las pendientes y el factor Q del paso bajo. Para los subwoofers puede ajustar el cruce, las pendientes y la frecuencia mínima desde la que QOR aplicará correcciones.</translation>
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
        <translation>Actualización en curso.
%1% completado.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 actualizado a %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Actualización de firmware completada</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Su %1 se ha actualizado a %2.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se perdió la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y vuelva a encender el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Error en la actualización.</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>Ayuda de actualización de firmware</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>La herramienta &apos;Actualización de firmware&apos; le permite actualizar manualmente el firmware de un dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>Carga completada</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>La carga se completó correctamente.</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Carga cancelada</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Se canceló la carga.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se perdió la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y encienda el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>Ayuda de carga</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>La carga envía las curvas de corrección y los ajustes de QOR a su dispositivo.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Ayuda del visor de curvas</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>El visor de curvas de medición y corrección le permite revisar las curvas de medición, las curvas objetivo y las curvas de corrección QOR de cada altavoz de su sistema. Aquí puede superponer todas estas curvas en un gráfico o ver cada una por separado activando y desactivando curvas.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>Crear un PDF de los resultados de QOR</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation>Ayuda para crear un PDF de los resultados de QOR</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Crear un PDF de los resultados de QOR le permite guardar un archivo PDF con los detalles de las correcciones de QOR. El PDF incluirá gráficos de las curvas de medición, de las curvas objetivo y de las curvas de corrección de QOR. Puede elegir si incluir un gráfico general, grupos de altavoces individuales o ajustes en el archivo PDF.</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Medición A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Medición B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Medición C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Medición D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Número de posiciones a medir</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Altura 1 (ubicación y tipo)</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altura 2 (ubicación y tipo)</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Altura 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Amplificador frontal</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Amplificador envolvente</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Usar los canales del amplificador trasero para</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Usar los canales del amplificador de altura 2 para</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Frontales</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Anchos</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Envolventes</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Traseros</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Alturas 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Alturas 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Alturas 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer(s)</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Frontal en techo</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Central en techo</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Trasero en techo</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby Atmos frontal</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby Atmos central</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby Atmos trasero</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Frontal en pared / empotrado</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Trasero en pared / empotrado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Frontal</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Envolventes traseros</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>Zona 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>Envolvente</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zona 2 bajo demanda</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Frontal ancho</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Frontal (biamplificación)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Amplificador de altura 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Un subwoofer</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Dos subwoofers (mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Dos subwoofers (estéreo)</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Uno</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Dos</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Tres</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Cuatro</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Izquierda y derecha</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Solo izquierda</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Solo derecha</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Puente mono</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Puente estéreo</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Medir su sistema</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Emparejado</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Altura (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Trasero (sin Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Distancia frontal izquierda</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (subwoofer)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Ajustes comunes a todos los perfiles</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Flat</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1.º orden</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2.º orden</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3.º orden</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4.º orden</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5.º orden</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6.º orden</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7.º orden</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8.º orden</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9.º orden</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10.º orden</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11.º orden</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12.º orden</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13.º orden</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14.º orden</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15.º orden</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16.º orden</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Enviar graves al subwoofer</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Frontal izquierdo</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Frontal derecho</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Ancho izquierdo</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Ancho derecho</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierdo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecho</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Envolvente izquierdo</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Envolvente derecho</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Trasero izquierdo</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Trasero derecho</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Altura 1 izquierdo</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Altura 1 derecho</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Altura 2 izquierdo</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Altura 2 derecho</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Altura 3 izquierdo</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Altura 3 derecho</translation>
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
        <translation>Subwoofer izquierdo</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer derecho</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Woofer izquierdo</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Woofer derecho</translation>
    </message>
    <message>
        <source>Tallow 55K</source>
        <translation>Tallow 55K</translation>
    </message>
    <message>
        <source>Tallow 55K - Left</source>
        <translation>Tallow 55K - Izquierdo</translation>
    </message>
    <message>
        <source>Tallow 55K - Right</source>
        <translation>Tallow 55K - Derecho</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (subwoofer)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Frontales</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Anchos</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Envolventes</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Traseros</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Alturas 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Alturas 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Alturas 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer(s)</translation>
    </message>
    <message>
        <source>Tallow(s) 55K</source>
        <translation>Tallow(s) 55K</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altura 2</translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation>QOR activado</translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pausando</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
</context>
</TS>
