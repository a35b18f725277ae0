<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>关于 QOR Talvane</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>许可信息</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>版权所有 © %1 Verrin Acoustics。保留所有权利。</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>库版本：%1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane 通过经过校准的测量麦克风聆听您的房间，并据此调校您的音频设备：它设置扬声器的电平和延迟，选择分频点，并拟合均衡器以校正房间的反射、共振和驻波。</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>感谢您选择 QOR Talvane。</translation>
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
        <translation>欢迎使用 QOR Talvane</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin 房间校正（QOR™）是一套专有的数字信号处理系统，可让您快速、准确地优化音频设备的表现，使其更适合您房间的独特条件。通过聆听房间的声学特征，QOR 能够调校您的设备，校正房间中各种表面和障碍物造成的不良影响（反射、共振、驻波等）。</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>请选择模式：</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>自动模式让 QOR 简单易用，免去复杂的设置和调整。</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>专业模式让您完全掌控 QOR。您可以设置电平和分频点，调整低通频率和最高校正频率，配置并命名多个扬声器配置文件，等等。</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>正在计算，请稍候</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>请输入您的密码</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>曲线查看器</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>数据终端</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>启动 QOR</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>选择设备</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation>导出为 PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>正在导出 PDF，请稍候</translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation>请选择导出位置</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>PDF 文件 %1</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>选择 %1 的更新文件</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>固件更新文件 %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>选择要查看的配置文件：</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>选择要调整的配置文件：</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>选择一个测量：</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>其他工具：</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>欢迎使用 QOR Talvane</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation>本应用程序通过经过校准的麦克风测量您的聆听房间，并设置您的音频设备，以校正房间对声音造成的影响。

您可以开始新的校正、打开已保存的校正，或选择左侧的某个工具。</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>电平</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>许可信息</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane 使用了以下许可：</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>更多许可信息请参阅应用程序文件夹中的“%1”。</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation>（必需）</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>正在搜索设备</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>没有最近使用的文件。</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>未找到麦克风。请检查是否已用 USB 线将兼容 QOR 的麦克风连接到计算机，然后按“刷新麦克风”。</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>未找到序列号。请在下方提交序列号。</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>请从上方列表中选择一个品牌。</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>测量审阅</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>麦克风选择</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>选择麦克风</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>刷新麦克风</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>选择与麦克风上的序列号一致的序列号</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>如果 QOR 未显示您的兼容 QOR 的麦克风的序列号，请在下方输入序列号以下载校准文件，或浏览现有的校准文件（%1）。</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>输入 6 位序列号</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>网页下载</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>如果本页的自动下载按钮无法正常工作，请使用此链接下载校准文件。</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>请选择要打开的校准文件</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>校准文件 %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>正在打开文件</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>正在打开文件，请稍候</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>配对工具</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>自动相位调整</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>更改将在应用程序重新启动后生效。</translation>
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
        <translation>关于</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>数据终端</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>支持的设备</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>产品支持</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>发送反馈</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>社交媒体</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>请选择保存目录</translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation>QOR3 文件 %1</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>请选择要打开的文件</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not %1</source>
        <translation>未%1</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>快速测量</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>应用处理</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>电平：%1 dB SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>请选择一个 %1 设备以继续</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>请从左侧栏中选择要重新连接的 %1 设备。如果未发现任何设备，请检查您的计算机是否与兼容 QOR 的设备处于同一网络，或是否已用 USB 线将兼容 QOR 的设备连接到计算机。请确保设备已接通电源并已开机。</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - 版本说明</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>重置均衡</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>摘要与上传</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>感谢您使用 Verrin 房间校正 (QOR)。如果您的测量已完成，可以将结果上传到您的设备。此外，您还可以查看测量曲线和校正曲线，或将它们保存为 PDF，以便日后参考。</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>扬声器选择</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>扬声器配置文件</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>支持的设备</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>目标</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>正在上传到</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>已上传到</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>已完成 %1%</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>上传完成</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>重置图表缩放</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>放大图表</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>缩小图表</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平坦</translation>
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
        <translation>所有配置文件的通用设置</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>房间增益 (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>房间增益中心频率 (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>低音增强 (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>低音增强中心频率 (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>倾斜电平 (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>倾斜起始频率 (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>自动检测（系统目标）</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>低音炮分频频率
（或低频延伸）</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>分频斜率</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>低通 Q 值</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>高频延伸</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>高通频率 (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>高通斜率</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>最低校正
频率 (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>显示所有位置（未修改）</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>显示合并曲线（未修改）</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>显示合并曲线（含电平调整）</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>显示合并曲线（含低音管理和电平调整）</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>显示目标曲线</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>显示校正后的曲线</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>显示 QOR 调整</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>低音管理后的测量</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>均衡曲线</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>合并测量</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LevelsTr</name>
    <message>
        <source>Imperial</source>
        <translation>英制</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>公制</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>所有配置文件的通用设置</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>自动检测（系统电平）</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>自动检测（系统电平和所有声道）</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>自动检测（系统目标和所有声道）</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>相位频率</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相位</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>显示标题页</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>显示图表</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>显示扬声器配置文件设置</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>显示扬声器启用设置</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>显示电平设置</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>显示目标设置</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>QOR Mode</source>
        <translation>QOR 模式</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>测试版更新</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>自动模式</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>专业模式</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>意大利语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>请选择模式：
· 自动模式让 QOR 保持简单，免去复杂的设置或调整。
· 专业模式让您完全掌控 QOR。您可以设置电平和分频点，调整低通频率、最高和最低校正频率，配置并命名多组测量和扬声器配置文件，等等。</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>启用演示模式，可连接演示设备。必须重新启动应用程序才能使此更改生效。</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>选择所需语言。必须重新启动应用程序才能使语言更改生效。</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation>启用分析以改进 QOR Talvane 的未来版本。</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>启用测试版更新，以便在应用程序有新测试版时收到通知。关闭此设置则只接收较稳定版本的通知。</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>最高校正
频率 (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>输入一个值</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>重新测量</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>重命名：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>无法检查更新</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>无法检查更新。请检查您的网络连接或稍后再试。</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>发生错误，无法检查更新。请报告此错误。</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Beta 已是最新版本</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>您使用的是最新版本的 QOR Talvane Beta：%1</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane 已是最新版本</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>您使用的是最新版本的 QOR Talvane：%1</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>存在自动保存的文件</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>保存还是放弃进度？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>正在打开新文件</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>即将打开新文件，是否保存您的更改？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>无法保存</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>错误：无法保存文件</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>关闭文件</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>是否保存您的更改？</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>关闭应用程序</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>移除文件</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>是否同时删除实际的源文件？</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>有可用的测试版更新</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>QOR Talvane 有可用的测试版更新。按“下载”从版本 %1 更新到版本 %2。</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>有可用的更新</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>QOR Talvane 有可用的更新。按“下载”从版本 %1 更新到版本 %2。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>扬声器配置文件设置</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 使用 %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>已启用的扬声器列表</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>电平设置</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>整个配置文件的电平：%1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1：%2 dB，%3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1：%2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>目标设置</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>房间增益：%1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>房间增益中心频率：%1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>低音增强：%1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>低音增强中心频率：%1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>倾斜电平：%1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>倾斜起始频率：%1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>分频频率：%1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>高通频率：%1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>高通斜率：%1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>最低  校正频率：%1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>相位滤波器：%1 度 @ %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>相位滤波器：%1 度</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>分频斜率：%1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>低通 Q 值：%1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>最高  校正频率：%1 Hz</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>均衡曲线</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率 (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>电平 (dB)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>自动模式</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>专业模式</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>无法完成计算：%1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>计算帮助</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>计算是创建 QOR 校正曲线的步骤。在此步骤中，您在上一步配置的自定义设置将应用于您在房间内的实际测量，以调整每个扬声器或低音炮的输出，使其尽可能接近目标曲线。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation>配置帮助</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation>在“配置测量”中，您可以告诉 QOR 要测量哪些扬声器以及从多少个位置进行测量。对于大多数房间，我们建议使用 5 个测量位置。位置越多并不一定越好。

您最多可以创建两种测量配置。如果房间内发生会改变其声学响应的重大变化，这会很有用。例如，可以在放下投影幕时测量一组，在收起投影幕时再测量一组；或者在拉上大窗帘时测量一组，在拉开窗帘时再测量一组。</translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation>无法保存配置：%1</translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation>无法显示配置：%1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connection Error</source>
        <translation>连接错误</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>正在连接到 %1 %2</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>正在连接，请稍候</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>正在断开与 %1 %2 的连接</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>正在取消连接，请稍候</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>有新固件可用</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>是否从版本 %1 更新到版本 %2？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 正在检查 OTA 固件更新</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>正在更新 %1 %2</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>正在更新，请稍候</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>正在重新启动设备，请稍候</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>正在更新设备 %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>%1 需要更新固件才能与此版本的 QOR Talvane 配合使用</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>发生网络错误</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>无法连接到设备</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>发生内部错误</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>无法更新设备</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>已连接到设备 %1 %2</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>连接完成</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>正在查询配置...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>发生连接错误。是否重试连接设备？</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>连接完成</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>发送失败</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>无法发送消息</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>与设备的连接已断开。请检查网络连接。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>数据终端帮助</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>“数据终端”工具可让您手动向目标设备发送命令并接收其回复。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>请从左侧栏中选择要删除 QOR 设置的设备。如果 QOR 未发现任何设备，请检查您的计算机是否与您的设备处于同一网络，或是否已用 USB 线将设备连接到计算机。请确保设备已接通电源并已开机。</translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>要使用 QOR 进行固件更新，请从左侧栏中选择一个设备。如果 QOR 未发现任何兼容设备，请检查您的计算机是否与可通过 QOR 更新固件的设备处于同一网络，或是否已用 USB 线将此类设备连接到计算机。请确保设备已接通电源并已开机。</translation>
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
请从左侧栏中选择要配对的设备。如果 QOR 未发现任何设备，请检查您的设备是否已用 USB 线连接到计算机。

所有 Tallow 55K 扬声器出厂时均为“左”扬声器，并会自动寻找“右”扬声器进行配对。要让一对 55K 运行 QOR，您需要将其中一只设置为“右”扬声器。扬声器还必须名称相同才能配对。

配对多组 55K 时，其他各对扬声器需要使用不同的名称。您可以为 Tallow 55K 扬声器自定义最多 14 个字符的名称，只要与要配对的扬声器名称一致即可。

如果使用奇数只扬声器（例如将一只用作中置声道），请按照以下步骤操作，但在配对菜单中将其重命名为其他名称，使其不会尝试与“右”扬声器配对。

1. 将两只扬声器都接通交流电源
2. 使用随附的 USB 线将笔记本电脑连接到放置在右侧的扬声器
3. 单击 55K 扬声器图标
4. 在下拉菜单中将“类型”设置为“右”
5. 单击“应用更改”
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>请从左侧栏中选择要控制的设备。如果 QOR 未发现任何设备，请检查您的计算机是否与您的设备处于同一网络，或是否已用 USB 线将设备连接到计算机。请确保设备已接通电源并已开机。</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>发生网络错误。请检查您的网络连接。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>连接错误</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>无法连接到设备</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>内部错误</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>发生内部错误</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>更新错误</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>无法更新设备</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>要开始快速测量，请从左侧栏中选择一个设备。如果 QOR 未发现任何设备，请检查您的计算机是否与您的设备处于同一网络，或是否已用 USB 线将设备连接到计算机。请确保设备已接通电源并已开机。

继续之前，请务必断开所有 IP 或 RS-232 控制系统。</translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>要开始使用 QOR，请从左侧栏中选择一个设备。如果 QOR 未发现任何设备，请检查您的计算机是否与兼容 QOR 的设备处于同一网络，或是否已用 USB 线将兼容 QOR 的设备连接到计算机。请确保设备已接通电源并已开机。

继续之前，请务必断开所有 IP 或 RS-232 控制系统。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率 (Hz)</translation>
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
        <translation>配置</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>高级 QOR 设置</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>摘要与上传</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>选择麦克风</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>测量您的系统</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>查看测量结果</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new QOR File</source>
        <translation>启动 QOR</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>打开已保存的 QOR 文件</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>启动快速测量</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>从设备中删除 QOR 设置</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>配对工具</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>扬声器电平帮助</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>扬声器电平用于调整整个系统的目标电平，以及系统中每个扬声器相对于目标电平的电平。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>测量审阅</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>无法显示测量结果：%1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>无法保存要重新测量的项目：%1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>测量审阅帮助</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>测量审阅可让您查看每个扬声器的原始（未经修改的）测量结果。您还可以在此选择重新测量某个扬声器。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>房间前方</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>房间天花板</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>房间左后方</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>房间右后方</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>房间的无效区域</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>正在初始化</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>测量帮助</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>测量步骤会通过每个扬声器声道播放一系列测试音并录制结果，供之后计算 QOR 校正时使用。此过程将在多个位置重复进行（对于大多数房间，我们建议测量 5 个位置）。

在此过程中，请仔细按照屏幕上的说明操作。这些说明因所使用的 QOR 兼容麦克风型号而异。按照说明操作将获得更好的 QOR 校正效果。</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>正在从位置 %1 测量</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>在位置 %1，将麦克风保持在耳朵高度并垂直指向天花板。将麦克风正面朝向%2。</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>正在从位置 %2 测量 %1</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>正在测量，请稍候...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>需要注意</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景噪音过大或音量不足。</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR 已准备好测量相对延迟。请将麦克风放在主聆听位置，然后点击“恢复”。</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>扬声器距离测量失败：%1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT 将切换为相对延迟。这不是问题，您的系统仍会正确进行时间对齐。点击“继续”以继续。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>您的低音炮音量过低。请将其音量调高约 %1dB 后重试，或点击“继续”以继续。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>您的低音炮音量过高。请将其音量调低约 %1dB 后重试，或点击“继续”以继续。</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>正在从上一个位置继续测量。</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>由于严重的音频问题，QOR 无法完成测量。请检查麦克风和扬声器的连接。</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>无法发现音频设备。请检查网络连接。</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>测量已暂停，请按“恢复”以继续</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>测量完成</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>即将继续...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>位置 %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>浏览校准文件</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>麦克风错误</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>麦克风选择无法列出可用的麦克风。如果您之前拒绝了 QOR Talvane 访问音频采集设备，或当前用户没有足够的权限授予此许可，就可能出现这种情况。请联系系统管理员寻求帮助。</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>麦克风选择无法配置所选的麦克风。该麦克风可能正被其他应用程序使用，或已断开连接。请按“刷新麦克风”后重试。</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>未找到校准文件</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>错误：无法下载校准文件</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>麦克风选择帮助</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>麦克风选择告诉 QOR 软件您使用的是哪种麦克风。这一步很重要，因为 QOR 在计算校正曲线时会考虑每只麦克风的性能。

部分麦克风带有 6 位序列号，QOR 软件可据此下载该麦克风非常精确的响应曲线。如果您有这样的麦克风，请输入麦克风本身和产品包装盒上的序列号，按“下载”，QOR 将自动下载您的麦克风的响应曲线。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>无法打开文件。找不到文件位置或文件已损坏。

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>文件已损坏</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>检测到不完整的测量</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>您打开的文件包含不完整的测量。

单击“确定”以连接设备并继续测量。</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>打开文件帮助</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>“打开文件”可让您打开以前保存的 QOR 测量和校正。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Play ID Tone</source>
        <translation>播放识别音</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>应用更改</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>正在初始化</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>选择角色</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>正在播放识别音</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>识别音播放完毕</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>正在配置角色</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>更改已完成</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>更改已完成</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>设备连接已断开。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请关闭并重新打开音频设备，然后重试</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>更新失败。</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>配对工具帮助</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>“配对工具”可让您手动指定设备的左/右声道。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>
按“继续”返回启动屏幕，或按“取消”进行其他更改。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自动相位调整：
自动优化低音炮相位设置以匹配前置声道。</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>正在初始化，请稍候……</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>正在测量，请稍候……</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>自动相位调整帮助</translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>自动相位调整使低音炮的相位与左右前置扬声器相匹配。

请将麦克风放在主聆听位置并朝向天花板，测试音播放期间请保持房间安静。</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>请将麦克风放在主聆听位置并朝向天花板。</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景噪音过大或音量不足。</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>从主位置继续测量。</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>由于严重的音频问题，QOR 无法完成测量。请检查麦克风和扬声器的连接。</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>无法找到音频设备。请检查网络连接。</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>自动相位已暂停，请按继续。</translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>调整相位之前，必须先将 QOR 校正上传到设备。</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation>需要上传 QOR 校正</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>立即上传</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>返回查看</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR 已完成前置声道与低音炮之间的相位优化。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation>快速测量</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>清除快照</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>快照 %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>与设备的连接已断开。请检查网络连接。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>由于严重的音频问题，QOR 无法完成测量。</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>所选设备不支持快速测量。</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>快速测量帮助</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>快速测量在单个扬声器上连续播放扫频音，并显示所得曲线。您可以在 QOR 之外尝试扬声器的摆放和设置，同时观察声学响应，例如调整低音炮的相位和电平，或在房间内移动低音炮，寻找各个位置上最平坦的自然响应。

快速测量还提供快照功能，可以保存当前响应曲线，并与之后更改扬声器或低音炮位置或设置所得的曲线进行比较。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>You are about to remove all QOR settings from this device. Do you wish to continue?</source>
        <translation>您即将从此设备中删除所有 QOR 设置。是否继续？</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>正在从设备中删除 QOR 设置，请稍候：%1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>QOR 设置已删除。</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>已从连接的音频设备中删除 QOR 均衡参数。
QOR Talvane 所做的部分调整（如分频、电平和距离）已保留。
要使更改生效，必须重新启动设备（关闭后再打开）。
单击“OK”返回欢迎屏幕。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>与设备的连接已断开。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请重新启动音频设备后重试</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>从设备删除 QOR 设置帮助</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>“从设备删除 QOR 设置”将删除已上传到此设备的所有 QOR 设置。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>曲线查看器</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>创建 QOR 结果的 PDF</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自动相位调整</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>上传到您的设备</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>无法显示查看结果：%1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>可以上传</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane 已准备好将校正上传到您的设备。选择“立即上传”开始上传。选择“查看”可使用曲线查看器和 PDF 导出功能。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>立即上传</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane 已准备好将校正上传到您的设备。选择“立即上传”开始上传。选择“调整设置”可在上传前编辑您的配置。选择“查看”可使用曲线查看器和 PDF 导出功能。</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>调整设置</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>查看帮助</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>查看会在您将 QOR 校正上传到设备之前显示该校正。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>无法显示此步骤：%1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>无法应用您的更改：%1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>扬声器选择</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>扬声器选择帮助</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>扬声器选择用于指定在上一步设置的每个配置文件中使用哪些扬声器。例如，配置文件 A 可用于 7.1.4 声道环绕声播放，所有扬声器在 80Hz 分频到低音炮；配置文件 B 可用于双声道播放，前置扬声器全频工作，不使用低音炮。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>扬声器配置文件</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>扬声器配置文件帮助</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>扬声器配置文件可让您创建最多四个系统配置文件，并上传到支持多个 QOR 配置文件的设备，从而创建多种 QOR 校正方案。例如，配置文件 A 可用于 7.1.4 声道环绕声播放，所有扬声器在 80Hz 分频到低音炮；配置文件 B 可用于双声道播放，前置扬声器全频工作，不使用低音炮。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Demo</source>
        <translation>演示</translation>
    </message>
    <message>
        <source>Verrin</source>
        <translation>Verrin</translation>
    </message>
    <message>
        <source>Type A</source>
        <translation>A 型</translation>
    </message>
    <message>
        <source>Type B</source>
        <translation>B 型</translation>
    </message>
    <message>
        <source>Type C</source>
        <translation>C 型</translation>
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
        <translation>目标</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>目标帮助</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>调整目标可让您调整房间增益目标，并设置 QOR 进行校正的最高频率。对于扬声器，您可以调整分频设置、斜率和低通 Q 值。对于低音炮，您可以调整分频设置、斜率以及 QOR 进行校正的最低频率。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qtimed_button</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupdate_firmware_screen</name>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>正在更新。
已完成 %1%。</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 已更新至 %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>固件更新完成</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>您的 %1 已更新至 %2。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>设备连接已断开。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请关闭并重新打开音频设备，然后重试</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>更新失败。</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>固件更新帮助</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>“固件更新”工具可让您手动更新设备的固件。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>上传已成功完成。</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>上传已取消</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>上传已被取消。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>设备连接已断开。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请重新启动音频设备后重试</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>上传帮助</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>上传会将 QOR 校正曲线和设置发送到您的设备。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>曲线查看器帮助</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>测量与校正曲线查看器可让您查看系统中每个扬声器的测量曲线、目标曲线和 QOR 校正曲线。您可以将所有曲线叠加在一张图上，也可以通过打开和关闭曲线单独查看每条曲线。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>创建 QOR 结果的 PDF</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation>创建 QOR 结果 PDF 帮助</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>“创建 QOR 结果的 PDF”可将 QOR 校正的详细信息保存为 PDF 文件。该 PDF 将包含测量曲线、目标曲线和 QOR 校正曲线的图表。您可以选择在 PDF 文件中包含总览图、各个扬声器组或设置。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>测量 A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>测量 B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>测量 C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>测量 D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>测量位置数量</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>顶部 1（位置和类型）</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>顶部 2（位置和类型）</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>顶部 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>前置功放</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>环绕功放</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>后置功放通道用于</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>顶部 2 功放通道用于</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>宽声道</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>环绕</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>顶部 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>顶部 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>顶部 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>低音炮</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>前吸顶</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>中吸顶</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>后吸顶</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>前 Dolby Atmos</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>中 Dolby Atmos</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>后 Dolby Atmos</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>前壁挂 / 入墙</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>后壁挂 / 入墙</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>后环绕</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>区域 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>环绕</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>按需区域 2</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>前宽</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>前置（双功放）</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>顶部 1 功放</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>一个低音炮</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>两个低音炮（单声道）</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>两个低音炮（立体声）</translation>
    </message>
    <message>
        <source>One</source>
        <translation>一</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>二</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>三</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>四</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>左和右</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>仅左</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>仅右</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>单声道桥接</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>立体声桥接</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量您的系统</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>已配对</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>公制</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>英制</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>顶部（Atmos）</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>后置（无 Atmos）</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>前左距离</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>通道 1（扬声器）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>通道 1（低音炮）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>通道 2（扬声器）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>通道 2（低音炮）</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>所有配置文件的通用设置</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Flat</source>
        <translation>平坦</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1阶</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2阶</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3阶</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4阶</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5阶</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6阶</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7阶</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8阶</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9阶</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10阶</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11阶</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12阶</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13阶</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14阶</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15阶</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16阶</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>低音送至低音炮</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>前左</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>前右</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>宽左</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>宽右</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>环绕左</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>环绕右</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>后左</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>后右</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>顶部1左</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>顶部1右</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>顶部2左</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>顶部2右</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>顶部3左</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>顶部3右</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>低音炮</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>低音炮 1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>低音炮 2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>低音炮 3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>低音炮 4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>左低音炮</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>右低音炮</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>左低音单元</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>右低音单元</translation>
    </message>
    <message>
        <source>Tallow 55K</source>
        <translation>Tallow 55K</translation>
    </message>
    <message>
        <source>Tallow 55K - Left</source>
        <translation>Tallow 55K - 左</translation>
    </message>
    <message>
        <source>Tallow 55K - Right</source>
        <translation>Tallow 55K - 右</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>通道 1（扬声器）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>通道 1（低音炮）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>通道 2（扬声器）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>通道 2（低音炮）</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>宽声道</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>环绕</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>顶部 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>顶部 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>顶部 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>低音炮</translation>
    </message>
    <message>
        <source>Tallow(s) 55K</source>
        <translation>Tallow(s) 55K</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>顶部 2</translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation>QOR 开启</translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>正在暂停</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>恢复</translation>
    </message>
</context>
</TS>
