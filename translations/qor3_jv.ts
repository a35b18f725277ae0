<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="jv_ID">
<context>
    <name>About</name>
    <message>
        <source>About QOR Talvane</source>
        <translation>QOR Talvane について</translation>
    </message>
    <message>
        <source>Licensing information</source>
        <translation>ライセンス情報</translation>
    </message>
    <message>
        <source>Copyright © %1 Verrin Acoustics. All rights reserved.</source>
        <translation>Copyright © %1 Verrin Acoustics. All rights reserved.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>バージョン: %1</translation>
    </message>
    <message>
        <source>Library Version: %1</source>
        <translation>ライブラリのバージョン: %1</translation>
    </message>
    <message>
        <source>QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.</source>
        <translation>QOR Talvane は校正済みの測定用マイクでお部屋の響きを聴き取り、オーディオ機器をお部屋に合わせて調整します。スピーカーのレベルと遅延を設定し、クロスオーバーを選び、お部屋の反射・共振・定在波を補正するイコライザーを作成します。</translation>
    </message>
    <message>
        <source>Thank you for choosing QOR Talvane.</source>
        <translation>QOR Talvane をお選びいただきありがとうございます。</translation>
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
        <translation>QOR Talvane へようこそ</translation>
    </message>
    <message>
        <source>Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.</source>
        <translation>Verrin Room Correction（QOR™）は、お部屋固有の条件に合わせてオーディオ機器の性能をすばやく正確に最適化する独自のデジタル信号処理システムです。QOR はお部屋の音響特性を聴き取り、壁面やその他の障害物による性能低下（反射、共振、定在波など）を補正するよう機器を調整します。</translation>
    </message>
    <message>
        <source>Please choose a mode:</source>
        <translation>モードを選択してください:</translation>
    </message>
    <message>
        <source>Auto Mode makes QOR simple, freeing you from complex settings or adjustments.</source>
        <translation>オートモードでは、複雑な設定や調整をせずに QOR を簡単にお使いいただけます。</translation>
    </message>
    <message>
        <source>Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.</source>
        <translation>プロフェッショナルモードでは QOR を完全に制御できます。レベルやクロスオーバーポイントの設定、ローパス周波数や最大補正周波数の調整、複数のスピーカープロファイルの設定と命名などが行えます。</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>計算中です。しばらくお待ちください</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>構成</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>パスコード</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>パスコードを入力してください</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>パスコードを入力</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>カーブビューアー</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>データターミナル</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch QOR</source>
        <translation>QOR を起動</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>デバイスを選択</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Export to PDF</source>
        <translation>PDFにエクスポート</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>PDFをエクスポートしています。お待ちください</translation>
    </message>
    <message>
        <source>Please choose an export location</source>
        <translation>エクスポート先を選択してください</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>PDFファイル %1</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェアアップデート</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>%1 の更新ファイルを選択してください</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>ファームウェア更新ファイル %1</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>確認するプロファイルを選択:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>調整するプロファイルを選択:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>測定を選択:</translation>
    </message>
</context>
<context>
    <name>HeaderHelpButton</name>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Other tools</source>
        <translation>その他のツール:</translation>
    </message>
    <message>
        <source>Welcome to QOR Talvane</source>
        <translation>QOR Talvane へようこそ</translation>
    </message>
    <message>
        <source>This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.

Start with a new correction, open a saved one, or choose one of the tools on the left.</source>
        <translation>このアプリケーションは、校正済みのマイクでリスニングルームを測定し、お部屋が音に加える影響を補正するようにオーディオ機器を設定します。

新しい補正を開始するか、保存した補正を開くか、左側のツールを選択してください。</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>Licensing Information</source>
        <translation>ライセンス情報</translation>
    </message>
    <message>
        <source>QOR Talvane makes use of the following licenses:</source>
        <translation>QOR Talvane は次のライセンスを使用しています:</translation>
    </message>
    <message>
        <source>See &apos;%1&apos; in the aplication folder for more licensing information</source>
        <translation>ライセンスの詳細は、アプリケーションフォルダーの「%1」をご覧ください。</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation>（必須）</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Searching for devices</source>
        <translation>デバイスを検索しています</translation>
    </message>
</context>
<context>
    <name>ListViewFile</name>
    <message>
        <source>No recent files</source>
        <translation>最近使ったファイルはありません。</translation>
    </message>
</context>
<context>
    <name>ListViewMicrophone</name>
    <message>
        <source>Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>マイクが見つかりません。QOR 対応マイクが USB ケーブルでコンピュータに接続されていることを確認し、「マイクを更新」を押してください。</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
</context>
<context>
    <name>ListViewSerialNumber</name>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>シリアル番号が見つかりません。下でシリアル番号を入力してください。</translation>
    </message>
</context>
<context>
    <name>ListViewSupportedDevices</name>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>上のリストからブランドを選択してください。</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>測定の確認</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>マイクの選択</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>マイクを選択してください</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>マイクを更新</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>マイクに記載されたシリアル番号を選択してください</translation>
    </message>
    <message>
        <source>If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>QOR 対応マイクのシリアル番号が表示されない場合は、下に入力して校正ファイルをダウンロードするか、既存の校正ファイル（%1）を参照してください。</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>6 桁のシリアル番号を入力</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Web ダウンロード</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>このページの自動ダウンロードボタンが正しく動作しない場合は、このリンクから校正ファイルをダウンロードしてください。</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>開く校正ファイルを選択してください</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>校正ファイル %1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>ファイルを開いています</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>ファイルを開いています。しばらくお待ちください</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>ペアリングツール</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>自動位相調整</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>変更はアプリケーションの再起動後に有効になります。</translation>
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
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>データターミナル</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>対応機器</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web サイト</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>製品サポート</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>フィードバックを送信</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>ソーシャルメディア</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>保存先のフォルダーを選択してください</translation>
    </message>
    <message>
        <source>QOR3 files %1</source>
        <translation>QOR3ファイル %1</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>開くファイルを選択してください</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not %1</source>
        <translation>%1 ではない</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>クイック測定</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>処理を適用</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>レベル: %1 dB SPL</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 Device to Continue</source>
        <translation>続行するには %1 デバイスを選択してください</translation>
    </message>
    <message>
        <source>Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>再接続する %1 デバイスを左の列から選択してください。デバイスが検出されない場合は、コンピュータが QOR 対応デバイスと同じネットワークに接続されているか、QOR 対応デバイスが USB ケーブルでコンピュータに接続されていることを確認してください。デバイスの電源コードが接続され、電源が入っていることを確認してください。</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>QOR Talvane - release notes</source>
        <translation>QOR Talvane - リリースノート</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>イコライゼーションのリセット</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>概要とアップロード</translation>
    </message>
    <message>
        <source>Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Verrin Room Correction (QOR) をご利用いただきありがとうございます。測定が完了していれば、結果をデバイスにアップロードできます。また、測定カーブと補正カーブを表示したり、後で参照できるよう PDF に保存したりすることもできます。</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>スピーカーの選択</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>スピーカープロファイル</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>対応機器</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>ターゲット</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>アップロード先:</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>アップロード済み:</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% 完了</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>アップロード完了</translation>
    </message>
</context>
<context>
    <name>WindowPopupCloseButton</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::AdjustTargetsTr</name>
    <message>
        <source>Reset graph zoom</source>
        <translation>グラフのズームをリセット</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>グラフを拡大</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>グラフを縮小</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>フラット</translation>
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
        <translation>全プロファイル共通の設定</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>ルームゲイン (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>ルームゲイン中心周波数 (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>低音ブースト (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>低音ブースト中心周波数 (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>チルトレベル (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>チルト開始周波数 (Hz)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>自動検出（システム全体のターゲット）</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>サブウーファーのクロスオーバー周波数
（または低域拡張）</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>クロスオーバースロープ</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>ローパス Q 値</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>高域拡張</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>ハイパス周波数 (Hz)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>ハイパススロープ</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>最小補正
周波数 (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>すべての位置を表示（未調整）</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>合成を表示（未調整）</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>合成を表示（レベル調整あり）</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>合成を表示（ベースマネジメントとレベル調整あり）</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>ターゲットカーブを表示</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>補正後のカーブを表示</translation>
    </message>
    <message>
        <source>Show QOR Adjustment</source>
        <translation>QOR調整を表示</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>ベースマネジメント後の測定</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ カーブ</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>合成測定</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::LevelsTr</name>
    <message>
        <source>Imperial</source>
        <translation>ヤード・ポンド法</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>メートル法</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>全プロファイル共通の設定</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>自動検出（システム全体のレベル）</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>自動検出（システム全体のレベルと全チャンネル）</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>自動検出（システム全体のターゲットと全チャンネル）</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>位相周波数</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>位相</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>表紙を表示</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>グラフを表示</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>スピーカープロファイル設定を表示</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>スピーカー有効設定を表示</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>レベル設定を表示</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>ターゲット設定を表示</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::PreferencesTr</name>
    <message>
        <source>QOR Mode</source>
        <translation>QORモード</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>デモモード</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>ベータ版アップデート</translation>
    </message>
    <message>
        <source>Auto Mode</source>
        <translation>オートモード</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>プロフェッショナルモード</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>モードを選択してください：
· オートモードではQORをシンプルに保ち、複雑な設定や調整は不要です。
· プロフェッショナルモードではQORを完全に制御できます。レベルとクロスオーバーポイントの設定、ローパス周波数や最大・最小補正周波数の調整、複数の測定セットとスピーカープロファイルの設定と命名などが行えます。</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>デモ機器への接続を可能にするデモモードを有効にします。この変更を反映するにはアプリケーションの再起動が必要です。</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>使用する言語を選択してください。言語の変更を反映するにはアプリケーションの再起動が必要です。</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of QOR Talvane.</source>
        <translation>QOR Talvane の今後のバージョン改善のために分析を有効にします。</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>ベータ版アップデートを有効にすると、アプリケーションの新しいベータ版が通知されます。より安定したバージョンのみ通知を受けるには、この設定をオフのままにしてください。</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>最大補正
周波数 (Hz)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>値を入力</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>再測定</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Measurements</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Rename: </source>
        <translation>名前の変更: </translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効にする</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>アップデートを確認できません</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>アップデートを確認できません。ネットワーク接続を確認するか、後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>エラーが発生したため、アップデートを確認できません。このエラーを報告してください。</translation>
    </message>
    <message>
        <source>QOR Talvane Beta is up-to-date</source>
        <translation>QOR Talvane Beta は最新です</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane Beta, %1</source>
        <translation>QOR Talvane Beta の最新バージョン %1 をお使いです</translation>
    </message>
    <message>
        <source>QOR Talvane is up-to-date</source>
        <translation>QOR Talvane は最新です</translation>
    </message>
    <message>
        <source>You have the latest version of QOR Talvane, %1</source>
        <translation>QOR Talvane の最新バージョン %1 をお使いです</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>自動保存データがあります</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>進行状況を保存しますか、それとも破棄しますか?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>新しいファイルを開く</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>新しいファイルを開きます。変更を保存しますか?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>保存できません</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>エラー: ファイルを保存できません</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>ファイルを閉じる</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>変更を保存しますか?</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>アプリケーションを終了</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>ファイルの削除</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>元のファイルも削除しますか?</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>ベータ版アップデートがあります</translation>
    </message>
    <message>
        <source>There is a beta update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>QOR Talvane のベータ版アップデートがあります。「ダウンロード」を押すと、バージョン %1 からバージョン %2 に更新します。</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>There is an update availble for QOR Talvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>QOR Talvane のアップデートがあります。「ダウンロード」を押すと、バージョン %1 からバージョン %2 に更新します。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>スピーカープロファイル設定</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 は %3 を使用</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>有効なスピーカーの一覧</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>レベル設定</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>プロファイル全体のレベル: %1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1: %2 dB、%3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1: %2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>ターゲット設定</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>ルームゲイン: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>ルームゲインの中心周波数: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>低音ブースト: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>低音ブーストの中心周波数: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>チルトレベル: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>チルト開始周波数: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>クロスオーバー周波数: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>ハイパス周波数: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>ハイパススロープ: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>最小  補正周波数: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>位相フィルター: %1 度 @ %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>位相フィルター: %1 度</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>クロスオーバースロープ: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>ローパスQ値: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>最大  補正周波数: %1 Hz</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQカーブ</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>周波数 (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>オートモード</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>プロフェッショナルモード</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation</source>
        <translation>計算</translation>
    </message>
    <message>
        <source>The calculation could not be completed: %1</source>
        <translation>計算を完了できませんでした: %1</translation>
    </message>
    <message>
        <source>Calculation Help</source>
        <translation>計算のヘルプ</translation>
    </message>
    <message>
        <source>Calculate is the step where your QOR correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>計算は QOR 補正カーブを作成するステップです。前のステップで設定したカスタム設定を実際の室内測定に適用し、各スピーカーまたはサブウーファーの出力をターゲットカーブにできるだけ近づくように調整します。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration</source>
        <translation>構成</translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <translation>構成のヘルプ</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell QOR which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful if some significant transformation takes place within the room that can change the rooms acoustic response. For example, one set of measurements can be taken with a drop down video screen is deployed and another set when the screen is hidden. Or, one set of measurements can be taken when a large set of drapes is closed and another set when the drapes are open.</source>
        <translation>「測定の構成」では、QORで測定するスピーカーと、測定する位置の数を指定します。ほとんどの部屋では5か所の測定位置をお勧めします。多ければ良いとは限りません。

測定の構成は2つまで作成できます。部屋の音響特性を変えるような大きな変化がある場合に便利です。たとえば、スクリーンを下ろした状態で1組、収納した状態でもう1組を測定できます。また、大きなカーテンを閉めた状態で1組、開けた状態でもう1組を測定することもできます。</translation>
    </message>
    <message>
        <source>The configuration could not be saved: %1</source>
        <translation>構成を保存できませんでした: %1</translation>
    </message>
    <message>
        <source>The configuration could not be shown: %1</source>
        <translation>構成を表示できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Connection Error</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>%1 %2 に接続しています</translation>
    </message>
    <message>
        <source>Please wait while connecting</source>
        <translation>接続しています。お待ちください</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>%1 %2 から切断しています</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>接続をキャンセルしています。お待ちください</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>新しいファームウェアがあります</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>バージョン %1 からバージョン %2 に更新しますか?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 が OTA ファームウェアアップデートを確認しています</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>%1 %2 を更新しています</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>更新しています。お待ちください</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>デバイスを再起動しています。お待ちください</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>デバイスを更新しています: %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of QOR Talvane</source>
        <translation>このバージョンの QOR Talvane で使用するには、%1 のファームウェアアップデートが必要です</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>ネットワークエラーが発生しました</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>デバイスに接続できません</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>内部エラーが発生しました</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>デバイスを更新できません</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>デバイス %1 %2 に接続しました</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>接続が完了しました</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>構成を問い合わせています...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>接続エラーが発生しました。デバイスへの接続を再試行しますか?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>接続が完了しました</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>送信に失敗しました</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>メッセージを送信できませんでした</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>デバイスとの接続が失われました。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>データターミナルのヘルプ</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>「データターミナル」ツールでは、対象デバイスとの間でコマンドを手動で送受信できます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove QOR Setting from. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>QOR 設定を削除するデバイスを左の列から選択してください。QOR がデバイスを検出しない場合は、コンピュータがデバイスと同じネットワークに接続されているか、デバイスが USB ケーブルでコンピュータに接続されていることを確認してください。デバイスの電源コードが接続され、電源が入っていることを確認してください。</translation>
    </message>
    <message>
        <source>To perform a firmware update using QOR, please choose a device from the column to the left. If QOR discovers no compatible devices, check to make sure your computer is on the same network as your QOR firmware updateable devices or that an QOR firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>QOR でファームウェアアップデートを行うには、左の列からデバイスを選択してください。QOR が対応デバイスを検出しない場合は、コンピュータが QOR でファームウェアを更新できるデバイスと同じネットワークに接続されているか、そのようなデバイスが USB ケーブルでコンピュータに接続されていることを確認してください。デバイスの電源コードが接続され、電源が入っていることを確認してください。</translation>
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
ペアリングするデバイスを左の列から選択してください。QOR がデバイスを検出しない場合は、デバイスが USB ケーブルでコンピュータに接続されていることを確認してください。

すべての Tallow 55K スピーカーは工場出荷時に「左」スピーカーとして設定されており、自動的に「右」スピーカーとのペアリングを試みます。55K のペアを QOR で使用できるようにするには、一方を「右」スピーカーとして設定する必要があります。スピーカーは、名前も同じ場合にのみペアリングできます。

複数の 55K のペアをペアリングする場合は、追加のスピーカーのペアごとに別の名前を付ける必要があります。Tallow 55K スピーカーには最大 14 文字の名前を自由に付けられますが、ペアリングする相手のスピーカーと同じ名前にしてください。

スピーカーの数が奇数の場合（例: 1 台をセンターチャンネルとして使用する場合）は、以下の手順に従いますが、「右」スピーカーとペアリングしようとしないよう、ペアリングメニューで別の名前に変更してください。

1. 両方のスピーカーを AC 電源に接続します
2. 付属の USB ケーブルで、ノートパソコンを右側に置いたスピーカーに接続します
3. 55K スピーカーのアイコンをクリックします
4. ドロップダウンメニューで「種類」を「右」に設定します
5. 「変更を適用」をクリックします
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If QOR discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>操作するデバイスを左の列から選択してください。QOR がデバイスを検出しない場合は、コンピュータがデバイスと同じネットワークに接続されているか、デバイスが USB ケーブルでコンピュータに接続されていることを確認してください。デバイスの電源コードが接続され、電源が入っていることを確認してください。</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>ネットワークエラー</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>ネットワークエラーが発生しました。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>デバイスに接続できません</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>内部エラー</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>内部エラーが発生しました</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>アップデートエラー</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>デバイスを更新できません</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>クイック測定を始めるには、左の列からデバイスを選択してください。QOR がデバイスを検出しない場合は、コンピュータがデバイスと同じネットワークに接続されているか、デバイスが USB ケーブルでコンピュータに接続されていることを確認してください。デバイスの電源コードが接続され、電源が入っていることを確認してください。

続行する前に、IP または RS-232 の制御システムをすべて切断してください。</translation>
    </message>
    <message>
        <source>To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, check to make sure your computer is on the same network as your QOR compatible devices or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>QOR の使用を開始するには、左の列からデバイスを選択してください。QOR がデバイスを検出しない場合は、コンピュータが QOR 対応デバイスと同じネットワークに接続されているか、QOR 対応デバイスが USB ケーブルでコンピュータに接続されていることを確認してください。デバイスの電源コードが接続され、電源が入っていることを確認してください。

続行する前に、IP または RS-232 の制御システムをすべて切断してください。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>周波数 (Hz)</translation>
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
        <translation>構成</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Advanced QOR Settings</source>
        <translation>QOR詳細設定</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>概要とアップロード</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>マイクを選択</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>システムを測定</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>測定結果を確認</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new QOR File</source>
        <translation>QOR を起動</translation>
    </message>
    <message>
        <source>Open an existing QOR File</source>
        <translation>保存した QOR ファイルを開く</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>クイック測定を起動</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>デバイスから QOR 設定を削除</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>ペアリングツール</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェアアップデート</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Speaker Levels Help</source>
        <translation>スピーカーレベルのヘルプ</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>スピーカーレベルでは、システム全体のターゲットレベルと、システム内の各スピーカーのレベルをターゲットレベルに対して調整できます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review</source>
        <translation>測定の確認</translation>
    </message>
    <message>
        <source>The measurements could not be shown: %1</source>
        <translation>測定結果を表示できませんでした: %1</translation>
    </message>
    <message>
        <source>The measurements to take again could not be stored: %1</source>
        <translation>再測定する測定を保存できませんでした: %1</translation>
    </message>
    <message>
        <source>Measurement Review Help</source>
        <translation>測定の確認のヘルプ</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>測定の確認では、各スピーカーの元の（加工されていない）測定結果を表示できます。ここで特定のスピーカーを再測定することもできます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>部屋の前方</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>部屋の天井</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>部屋の左後方</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>部屋の右後方</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>部屋の無効な領域</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>初期化中</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>測定のヘルプ</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating QOR corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of QOR compatible microphone that is being used. Following these instructions will result in better QOR corrections.</source>
        <translation>測定ステップでは、各スピーカーチャンネルから一連のテストトーンを再生してその出力を録音し、後で QOR 補正を計算する際に使用します。この処理は複数のポジションで繰り返されます（ほとんどの部屋では 5 か所のポジションの測定をお勧めします）。

この処理の間は、画面の指示に注意深く従ってください。指示は使用する QOR 対応マイクのモデルによって異なります。指示に従うことで、より良い QOR 補正が得られます。</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>ポジション %1 から測定中</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>ポジション %1 でマイクを耳の高さに保ち、真上の天井に向けてください。マイクの前面を%2に向けてください。</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>ポジション %2 から %1 を測定中</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>測定中です。お待ちください...</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>確認が必要です</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景ノイズが大きすぎるか、音量が不足しています。</translation>
    </message>
    <message>
        <source>QOR is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>QOR は相対遅延を測定する準備ができました。マイクをメインのリスニングポジションに置き、「再開」をクリックしてください。</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>スピーカー距離の測定に失敗しました: %1</translation>
    </message>
    <message>
        <source>QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>QORT は相対遅延に切り替えます。問題はありません。システムは正しくタイムアラインメントされます。「続行」をクリックして先に進んでください。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>サブウーファーの音量が低すぎます。音量を約 %1dB 上げて再試行するか、「続行」をクリックして先に進んでください。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>サブウーファーの音量が高すぎます。音量を約 %1dB 下げて再試行するか、「続行」をクリックして先に進んでください。</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>前のポジションから測定を続行しています。</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>重大なオーディオの問題により、QOR は測定を完了できませんでした。マイクとスピーカーの接続を確認してください。</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>オーディオ機器を検出できません。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>測定は一時停止中です。「再開」を押すと続行します</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>測定が完了しました</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>まもなく再開します...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>ポジション %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>校正ファイルを参照</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>マイクのエラー</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied QOR Talvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>マイクの選択で使用可能なマイクを一覧にできませんでした。以前に QOR Talvane のオーディオ入力デバイスへのアクセスを拒否した場合や、現在のユーザーにこの許可を与える権限がない場合に起こります。システム管理者にお問い合わせください。</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>マイクの選択で選んだマイクを設定できませんでした。マイクが別のアプリケーションで使用中か、接続が外れている可能性があります。「マイクを更新」を押して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>校正ファイルが見つかりません</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>エラー: 校正ファイルをダウンロードできません</translation>
    </message>
    <message>
        <source>Microphone Selection Help</source>
        <translation>マイクの選択のヘルプ</translation>
    </message>
    <message>
        <source>Microphone Selection tells the QOR software which style of microphone you are using. This step is important because QOR takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the QOR software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and QOR will automatically download the response curve for your microphone.</source>
        <translation>マイクの選択では、使用しているマイクの種類を QOR ソフトウェアに伝えます。QOR は補正カーブの計算で個々のマイクの特性を考慮するため、この手順は重要です。

一部のマイクには 6 桁のシリアル番号があり、QOR ソフトウェアはそのマイク固有の非常に正確な応答カーブをダウンロードできます。このようなマイクをお持ちの場合は、マイク本体と製品の箱に記載されたシリアル番号を入力して「ダウンロード」を押すと、QOR がマイクの応答カーブを自動的にダウンロードします。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>ファイルを開けません。ファイルの場所が見つからないか、ファイルが破損しています。

%1</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>ファイルが破損しています</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>不完全な測定が検出されました</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>開いたファイルには不完全な測定が含まれています。

「OK」をクリックしてデバイスに接続し、測定を再開してください。</translation>
    </message>
    <message>
        <source>Open File Help</source>
        <translation>ファイルを開くのヘルプ</translation>
    </message>
    <message>
        <source>Open File allows you to open an QOR measurement and correction that was previously saved.</source>
        <translation>「ファイルを開く」では、以前に保存した QOR の測定と補正を開くことができます。</translation>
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
        <translation>識別音を再生</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>変更を適用</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>初期化中</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>役割を選択してください</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>識別音を再生中</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>識別音の再生完了</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>役割を設定中</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>変更完了</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>変更完了</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が切断されました。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直してから、もう一度お試しください</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>アップデートに失敗しました。</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>キャンセルしました</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>ペアリングツールのヘルプ</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>「ペアリングツール」では、デバイスの左右を手動で割り当てられます。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>
起動画面に戻るには「続行」を、さらに変更するには「キャンセル」を押してください。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自動位相調整:
サブウーファーの位相設定をフロントチャンネルに合わせて自動的に最適化します。</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>初期化しています。しばらくお待ちください ...</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>測定しています。しばらくお待ちください ...</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>自動位相調整のヘルプ</translation>
    </message>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>自動位相調整では、サブウーファーの位相を左右のフロントスピーカーに合わせます。

マイクを主なリスニングポジションに天井に向けて置き、テストトーンの再生中は部屋を静かに保ってください。</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>マイクを主なリスニングポジションに、天井に向けて置いてください。</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>周囲の雑音が大きすぎるか、音量が不足しています。</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>主な位置で測定を続けます。</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>重大なオーディオの問題により、QOR は測定を完了できませんでした。マイクとスピーカーの接続を確認してください。</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>オーディオデバイスが見つかりません。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>自動位相調整は一時停止中です。続けるには「再開」を押してください。</translation>
    </message>
    <message>
        <source>You must upload QOR corrections to your device before proceeding with phase adjusments.</source>
        <translation>位相を調整する前に、QOR 補正をデバイスにアップロードする必要があります。</translation>
    </message>
    <message>
        <source>QOR Corrections Upload Needed</source>
        <translation>QOR 補正のアップロードが必要です</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>今すぐアップロード</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>確認に戻る</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>QOR はフロントチャンネルとサブウーファーの間の位相の最適化を完了しました。</translation>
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
        <translation>クイック測定</translation>
    </message>
    <message>
        <source>QOR</source>
        <translation>QOR</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>スナップショットを消去</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>スナップショット %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>デバイスとの接続が失われました。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>QOR could not complete measuring due to a critical audio problem.</source>
        <translation>重大なオーディオの問題により、QOR は測定を完了できませんでした。</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>選択したデバイスはクイック測定に対応していません。</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>クイック測定のヘルプ</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. This allows you to experiment with speaker positioning and settings outside of QOR while monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting its phase and level settings or moving the subwoofer around the room to look for the flattest natural response at various positions throughout your room.

Quick measure also features a &apos;Snapshot&apos; feature that allows you to take a snapshot of the current response curve. This allows you to compare the snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or settings.</source>
        <translation>クイック測定では、1 台のスピーカーで連続してスイープ音を再生し、その結果のカーブを表示します。QOR の外でスピーカーの配置や設定を試しながら、音響特性を確認できます。たとえば、サブウーファーの位相やレベルを調整したり、部屋の中で動かしてさまざまな位置で最も平坦な自然な特性を探したりする場合です。

クイック測定には、現在の特性カーブのスナップショットを取る機能もあります。スナップショットを、その後のスピーカーやサブウーファーの位置や設定の変更によるカーブと比較できます。</translation>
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
        <translation>このデバイスからすべての QOR 設定を削除しようとしています。続行しますか?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please wait while removing the qor setting from the device: %1%</source>
        <translation>デバイスから QOR 設定を削除しています。お待ちください: %1%</translation>
    </message>
    <message>
        <source>QOR Settings Removed.</source>
        <translation>QOR 設定を削除しました。</translation>
    </message>
    <message>
        <source>QOR equalization parameters have been removed from the connected audio device.
Certain adjustments made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>接続されたオーディオデバイスから QOR のイコライゼーションパラメーターを削除しました。
クロスオーバー、レベル、距離など、QOR Talvane による一部の調整は保持されています。
変更を有効にするには、デバイスの電源を入れ直してください。
OK をクリックするとようこそ画面に戻ります。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が失われました。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直してから、もう一度お試しください</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Remove QOR Settings from Device Help</source>
        <translation>デバイスからの QOR 設定削除のヘルプ</translation>
    </message>
    <message>
        <source>&apos;Remove QOR Settings from Device&apos; will remove any QOR settings that have been uploaded to this device.</source>
        <translation>「デバイスから QOR 設定を削除」は、このデバイスにアップロードされたすべての QOR 設定を削除します。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qreview_screen</name>
    <message>
        <source>Curve Viewer</source>
        <translation>カーブビューア</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>QOR 結果の PDF を作成</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自動位相調整</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>デバイスにアップロード</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>The review could not be shown: %1</source>
        <translation>確認画面を表示できませんでした: %1</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>アップロードできます</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane はデバイスに補正をアップロードする準備ができました。「今すぐアップロード」を選択するとアップロードを開始します。「確認」を選択するとカーブビューアと PDF 書き出し機能を使用できます。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>今すぐアップロード</translation>
    </message>
    <message>
        <source>QOR Talvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>QOR Talvane はデバイスに補正をアップロードする準備ができました。「今すぐアップロード」を選択するとアップロードを開始します。「設定を調整」を選択するとアップロード前に構成を編集できます。「確認」を選択するとカーブビューアと PDF 書き出し機能を使用できます。</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>設定を調整</translation>
    </message>
    <message>
        <source>Review Help</source>
        <translation>確認のヘルプ</translation>
    </message>
    <message>
        <source>Review displays the QOR correction before you upload it to your device.</source>
        <translation>確認では、デバイスにアップロードする前に QOR 補正を表示します。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qsettings_step_screen</name>
    <message>
        <source>This step could not be shown: %1</source>
        <translation>このステップを表示できませんでした: %1</translation>
    </message>
    <message>
        <source>Your changes could not be applied: %1</source>
        <translation>変更を適用できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection</source>
        <translation>スピーカーの選択</translation>
    </message>
    <message>
        <source>Speaker Selection Help</source>
        <translation>スピーカーの選択のヘルプ</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>スピーカーの選択では、前のステップで設定した各プロファイルで使うスピーカーを指定できます。たとえば、プロファイル A はすべてのスピーカーを 80Hz でサブウーファーにクロスオーバーする 7.1.4 チャンネルのサラウンド再生用に、プロファイル B はサブウーファーを使わずフロントスピーカーをフルレンジで使う 2 チャンネル再生用に構成できます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile</source>
        <translation>スピーカープロファイル</translation>
    </message>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>スピーカープロファイルのヘルプ</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>スピーカープロファイルでは、複数の QOR プロファイルに対応したデバイスにアップロードできるシステムプロファイルを最大 4 つ作成でき、複数の QOR 補正のシナリオを用意できます。たとえば、プロファイル A はすべてのスピーカーを 80Hz でサブウーファーにクロスオーバーする 7.1.4 チャンネルのサラウンド再生用に、プロファイル B はサブウーファーを使わずフロントスピーカーをフルレンジで使う 2 チャンネル再生用に構成できます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Demo</source>
        <translation>デモ</translation>
    </message>
    <message>
        <source>Verrin</source>
        <translation>Verrin</translation>
    </message>
    <message>
        <source>Type A</source>
        <translation>タイプ A</translation>
    </message>
    <message>
        <source>Type B</source>
        <translation>タイプ B</translation>
    </message>
    <message>
        <source>Type C</source>
        <translation>タイプ C</translation>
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
        <translation>ターゲット</translation>
    </message>
    <message>
        <source>Target Help</source>
        <translation>ターゲットのヘルプ</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will apply.</source>
        <translation>ターゲットの調整では、ルームゲインのターゲットと、QOR が補正を適用する最大周波数を設定できます。スピーカーではクロスオーバー設定、スロープ、ローパスの Q 値を、サブウーファーではクロスオーバー設定、スロープ、QOR が補正を適用する最小周波数を調整できます。</translation>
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
        <translation>アップデート中です。
%1% 完了しました。</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 を %2 に更新しました</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>ファームウェアのアップデートが完了しました</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>お使いの %1 は %2 に更新されました。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が切断されました。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直してから、もう一度お試しください</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>アップデートに失敗しました。</translation>
    </message>
    <message>
        <source>Firmware Update Help</source>
        <translation>ファームウェアアップデートのヘルプ</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>「ファームウェアアップデート」ツールでは、デバイスのファームウェアを手動で更新できます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Completed</source>
        <translation>アップロード完了</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>アップロードが正常に完了しました。</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>アップロードをキャンセルしました</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>アップロードはキャンセルされました。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が失われました。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直してから、もう一度お試しください</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Upload Help</source>
        <translation>アップロードのヘルプ</translation>
    </message>
    <message>
        <source>Upload sends the QOR correction curves and settings to your device.</source>
        <translation>アップロードでは、QOR 補正カーブと設定をデバイスに送信します。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>カーブビューアーのヘルプ</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>測定・補正カーブビューアーでは、システム内の各スピーカーの測定カーブ、ターゲットカーブ、QOR補正カーブを確認できます。すべてのカーブを1つのグラフに重ねて表示することも、カーブのオン/オフを切り替えて個別に表示することもできます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Create a PDF of QOR results</source>
        <translation>QOR結果のPDFを作成</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results Help</source>
        <translation>QOR結果のPDF作成のヘルプ</translation>
    </message>
    <message>
        <source>Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will include graphs of the measurement curves, target curves, and QOR correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>「QOR結果のPDFを作成」では、QORの補正内容をまとめたPDFファイルを保存できます。このPDFには、測定カーブ、ターゲットカーブ、QOR補正カーブのグラフが含まれます。概要グラフ、個々のスピーカーグループ、設定をPDFファイルに含めるかどうかを選択できます。</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>測定A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>測定B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>測定C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>測定D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>測定ポジション数</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>ハイト1（位置と種類）</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>ハイト2（位置と種類）</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>ハイト3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>フロントアンプ</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>サラウンドアンプ</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>バックアンプのチャンネルの用途</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>ハイト2アンプのチャンネルの用途</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>フロント</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>ワイド</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>サラウンド</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>バック</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>ハイト1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>ハイト3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>サブウーファー</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>フロント天井埋込</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>ミドル天井埋込</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>バック天井埋込</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>フロント Dolby Atmos</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>ミドル Dolby Atmos</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>バック Dolby Atmos</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>フロント壁掛け / 壁埋込</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>バック壁掛け / 壁埋込</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>フロント</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>バックサラウンド</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>ゾーン2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>サラウンド</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>バック</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>オンデマンドゾーン2</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>フロントワイド</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>フロント（バイアンプ）</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>ハイト1アンプ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>サブウーファー1台</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>サブウーファー2台（モノラル）</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>サブウーファー2台（ステレオ）</translation>
    </message>
    <message>
        <source>One</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>ゾーン</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>左右</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>左のみ</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>右のみ</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>モノラルブリッジ</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>ステレオブリッジ</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>システムを測定</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>ペアリング済み</translation>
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
        <translation>単位</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>メートル法</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>ヤード・ポンド法</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>ハイト</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>ハイト（Atmos）</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>バック（Atmosなし）</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>フロント左の距離</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>チャンネル1（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>チャンネル1（サブウーファー）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>チャンネル2（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>チャンネル2（サブウーファー）</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>全プロファイル共通の設定</translation>
    </message>
</context>
<context>
    <name>qor3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Flat</source>
        <translation>フラット</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1次</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2次</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3次</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4次</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5次</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6次</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7次</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8次</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9次</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10次</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11次</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12次</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13次</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14次</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15次</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16次</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>低音をサブウーファーへ</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>フロント左</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>フロント右</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>ワイド左</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>ワイド右</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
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
        <translation>センター</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>サラウンド左</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>サラウンド右</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>バック左</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>バック右</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>ハイト1左</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>ハイト1右</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>ハイト2左</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>ハイト2右</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>ハイト3左</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>ハイト3右</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>サブウーファー</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>サブウーファー1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>サブウーファー2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>サブウーファー3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>サブウーファー4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>サブウーファー左</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>サブウーファー右</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>左ウーファー</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>右ウーファー</translation>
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
        <translation>チャンネル1（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>チャンネル1（サブウーファー）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>チャンネル2（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>チャンネル2（サブウーファー）</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>フロント</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>ワイド</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>サラウンド</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>バック</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>ハイト1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>ハイト3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>サブウーファー</translation>
    </message>
    <message>
        <source>Tallow(s) 55K</source>
        <translation>Tallow(s) 55K</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>ポジション</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>QOR on</source>
        <translation>QOR オン</translation>
    </message>
</context>
<context>
    <name>qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
</context>
</TS>
