import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Shell
import Korvella.Settings
import Korvella.SettingsTest

Item {
    id: window
    width: 480
    height: 860

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    KorvellaTestCase {
        name: "AppSettings"
        when: windowShown
        readonly property int titleBarLight: 0xDAE7DB
        readonly property int titleBarDark: 0x2E3430

        function find(name, root) {
            const onPage = findChild(root || app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(SettingsTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function shootBoth(item, name) {
            for (const [mode, suffix] of [[ThemeModeStore.Light, "_light"], [ThemeModeStore.Dark, "_dark"]]) {
                ThemeModeStore.mode = mode
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(item)
                shoot(item, name + suffix)
            }
            ThemeModeStore.mode = ThemeModeStore.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function clickAtRest(item) {
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + item.width
                const still = now === last && item.width > 0 && item.visible
                last = now
                return still
            }, 10000)
            mouseClick(item)
        }
        function open(location, pageName) {
            TestShell.routerHost.go("/")
            TestShell.routerHost.push(location)
            tryVerify(function() { return find(pageName) !== null }, 10000, pageName)
            return find(pageName)
        }
        function toastSays(text) {
            tryVerify(function() { return Toast.current !== null && Toast.current.text === text }, 10000, text)
        }
        function sent(path, method) {
            return SettingsTest.requests(path).filter(r => r.method === method)
        }
        function switchOf(row) { return findChild(row, "switch") }

        function init() {
            SettingsTest.reset()
            SettingsTest.useLayout("phone")
            ThemeModeStore.platformDark = false
            ThemeModeStore.mode = ThemeModeStore.Light
            TestShell.routerHost.go("/login")
            verify(SettingsTest.signIn())
        }
        function cleanup() {
            ThemeModeStore.mode = ThemeModeStore.Light
            ThemeModeStore.platformDark = false
            SettingsTest.useLayout("")
        }

        function test_theHubRowsOpenTheirPages_data() {
            return [
                { tag: "notifications", row: "notificationSettingsRow", location: "/settings/notification-settings",
                  page: "notificationSettingsPage" },
                { tag: "voice", row: "voiceSettingsRow", location: "/Voice-Settings-Page", page: "voiceSettingsPage" },
                { tag: "cache", row: "clearCacheRow", location: "/settings/clear-cache", page: "clearCachePage" },
                { tag: "appearance", row: "appearanceRow", location: "/change-theme", page: "changeThemePortrait" }
            ]
        }
        function test_theHubRowsOpenTheirPages(data) {
            const hub = open("/settings/app", "appSettingsPage")
            clickAtRest(find(data.row, hub))
            tryVerify(() => SettingsTest.location() === data.location, 10000, SettingsTest.location())
            tryVerify(() => find(data.page) !== null, 10000)
            if (data.tag === "cache") {
                // Each page in light and dark, once.
                shootBoth(open("/settings/app", "appSettingsPage"), "app_settings")
                for (const [location, page, name] of [["/settings/notification-settings", "notificationSettingsPage", "notification_settings"],
                                                      ["/Voice-Settings-Page", "voiceSettingsPage", "voice_settings"],
                                                      ["/settings/clear-cache", "clearCachePage", "clear_cache"],
                                                      ["/change-theme", "changeThemePortrait", "change_theme_portrait"]])
                    shootBoth(open(location, page), name)
            }
        }

        function test_theAppearanceRowNamesTheStoredMode() {
            const row = find("appearanceRow", open("/settings/app", "appSettingsPage"))
            for (const [mode, label] of [[ThemeModeStore.System, "Follow System"], [ThemeModeStore.Dark, "Dark Mode"],
                                         [ThemeModeStore.Light, "Light Mode"]]) {
                ThemeModeStore.mode = mode
                tryCompare(row, "trailingText", label, 10000)
            }
        }

        function test_twoQuickTapsSendOneRequestAndARefusalFlipsBack() {
            SettingsTest.refusePhoneDiscover(1500)
            const row = find("contactsSwitch", open("/settings/app", "appSettingsPage"))
            compare(row.value, false)
            const knob = switchOf(row)
            clickAtRest(knob)
            mouseClick(knob)
            compare(row.value, true)
            compare(row.disabled, true)
            toastSays("not allowed now")
            tryCompare(row, "value", false, 10000)
            compare(row.disabled, false)
            compare(sent("/v1/users/phone-discover", "PATCH").length, 1)
        }

        function test_anAcceptedChangeIsStored() {
            SettingsTest.storeOwnRecord()
            const row = find("contactsSwitch", open("/settings/app", "appSettingsPage"))
            clickAtRest(switchOf(row))
            tryCompare(row, "disabled", false, 10000)
            compare(row.value, true)
            compare(sent("/v1/users/phone-discover", "PATCH").length, 1)
        }

        function test_theBiometricCheckIsUnavailableAndTheSwitchStaysOff() {
            const row = find("biometricSwitch", open("/settings/app", "appSettingsPage"))
            clickAtRest(switchOf(row))
            toastSays("The current device does not support biometric recognition")
            compare(switchOf(row).checked, false)
        }

        function test_notificationSwitchesActOnTheirBits() {
            const page = open("/settings/notification-settings", "notificationSettingsPage")
            // No stored notice: flags 14.
            compare(["inAppSwitch", "systemSwitch", "communitySwitch", "circleSwitch"].map(n => find(n, page).value),
                    [false, true, true, true])
            clickAtRest(find("systemPageRow", page))
            tryVerify(() => SettingsTest.systemPageOpened() === 1, 10000)
            compare(sent("/v1/users/settings", "PATCH").length, 0)
            clickAtRest(switchOf(find("communitySwitch", page)))
            tryVerify(() => sent("/v1/users/settings", "PATCH").length === 1, 10000)
            compare(sent("/v1/users/settings", "PATCH")[0].body, { app_notice: { flags: 10, voip: true }, communities: {} })
            compare(find("communitySwitch", page).value, false)
            // On while already on: the flags go out unchanged.
            find("systemSwitch", page).changeHandler(true)
            tryVerify(() => sent("/v1/users/settings", "PATCH").length === 2, 10000)
            compare(sent("/v1/users/settings", "PATCH")[1].body.app_notice.flags, 10)
        }

        function test_byteSizes_data() {
            return [
                { tag: "0", bytes: 0, shown: "0 B" }, { tag: "1023", bytes: 1023, shown: "1023 B" },
                { tag: "1024", bytes: 1024, shown: "1 KB" }, { tag: "1536", bytes: 1536, shown: "1.5 KB" },
                { tag: "2097152", bytes: 2097152, shown: "2 MB" }
            ]
        }
        function test_byteSizes(data) { compare(sizes.formatBytes(data.bytes), data.shown) }
        ClearCacheModel { id: sizes }

        function test_emptyCachesShowZeroAndCannotBeCleared() {
            const page = open("/settings/clear-cache", "clearCachePage")
            for (const name of ["fileCacheRow", "messageCacheRow"]) {
                tryCompare(find(name, page), "title", "0 B", 10000)
                compare(find("clearButton", find(name, page)).pressHandler, null)
            }
        }

        function test_clearingTheMessageCacheEmptiesIt() {
            SettingsTest.seedCaches(1536, 3)
            const page = open("/settings/clear-cache", "clearCachePage")
            tryCompare(find("fileCacheRow", page), "title", "1.5 KB", 10000)
            const messages = find("messageCacheRow", page)
            tryVerify(() => messages.title !== "0 B", 10000)
            // Tapping outside the sheet clears nothing.
            clickAtRest(find("clearButton", messages))
            tryVerify(() => find("dialogOkButton") !== null, 10000)
            mouseClick(window, 4, 4)
            tryVerify(() => find("dialogOkButton") === null, 10000)
            compare(SettingsTest.storedMessages(), 3)

            clickAtRest(find("clearButton", messages))
            clickAtRest(find("dialogOkButton"))
            toastSays("Cleanup completed")
            tryCompare(messages, "title", "0 B", 10000)
            compare(SettingsTest.storedMessages(), 0)
            compare(find("fileCacheRow", page).title, "1.5 KB")

            clickAtRest(find("clearButton", find("fileCacheRow", page)))
            clickAtRest(find("dialogOkButton"))
            tryCompare(find("fileCacheRow", page), "title", "0 B", 10000)
            verify(!SettingsTest.fileCached())
            verify(!UiHost.loadingVisible)
        }

        function test_thePortraitListChangesAndSavesTheMode() {
            const page = open("/change-theme", "changeThemePortrait")
            clickAtRest(find("themeDarkRow", page))
            tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Dark, 10000)
            compare(SettingsTest.savedThemeMode(), "dark")
            compare(SettingsTest.titleBarColor(), titleBarDark)
            // As the next start reads it.
            ThemeModeStore.reload()
            compare(ThemeModeStore.mode, ThemeModeStore.Dark)
            clickAtRest(find("themeSystemRow", page))
            tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Light, 10000)
            compare(SettingsTest.savedThemeMode(), "system")
        }

        function test_theSystemTileFollowsThePlatform() {
            SettingsTest.useLayout("")
            const page = createTemporaryObject(tilesPage, window)
            ThemeModeStore.mode = ThemeModeStore.System
            ThemeModeStore.platformDark = true
            compare(SettingsTest.titleBarColor(), titleBarDark)
            const tile = find("themeSystemTile", page)
            tryVerify(() => find("checkIcon", tile).visible, 10000)
            verify(!find("checkIcon", find("themeLightTile", page)).visible)
            verify(Qt.colorEqual(find("swatch", tile).color, Theme.tokens.colors.achromaticColorsGray01))
            tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Dark, 10000)
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            shoot(page, "change_theme_tiles_dark")
            ThemeModeStore.platformDark = false
            compare(SettingsTest.titleBarColor(), titleBarLight)
            tryVerify(() => Qt.colorEqual(find("swatch", tile).color, "white"), 10000)
            verify(find("checkIcon", tile).visible)
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            shoot(page, "change_theme_tiles_light")
            mouseClick(find("themeDarkTile", page))
            compare(ThemeModeStore.mode, ThemeModeStore.Dark)
            compare(SettingsTest.titleBarColor(), titleBarDark)
        }
        Component {
            id: tilesPage
            Rectangle {
                color: Theme.tokens.colors.background01
                width: 400; height: 140
                ChangeThemePage { x: 16; y: 16 }
            }
        }

        function test_theCallSectionShowsTheVideoSwitchInGroupChatsOnly_data() {
            return [{ tag: "group chat", group: true }, { tag: "one-to-one", group: false }]
        }
        function test_theCallSectionShowsTheVideoSwitchInGroupChatsOnly(data) {
            SettingsTest.addConversation("c9", data.group)
            const section = createTemporaryObject(voiceSection, window, { channelId: "c9" })
            tryVerify(() => find("sectionInputModeRow", section).trailingText === "Inductive input", 10000)
            tryCompare(find("videoMembersSwitch", section), "visible", data.group, 10000)
            if (data.group) {
                clickAtRest(switchOf(find("videoMembersSwitch", section)))
                tryVerify(() => sent("/v1/users/settings", "PATCH").length === 1, 10000)
                compare(sent("/v1/users/settings", "PATCH")[0].body.media, { input_mode: 0, flags: 15 })
            }
            // The section sets its channel's capabilities whether a call runs or not.
            const deafen = find("sectionDeafenSwitch", section)
            clickAtRest(switchOf(deafen))
            tryVerify(() => sent("/v1/channels/c9/capabilities", "PUT").length === 1, 10000)
            compare(sent("/v1/channels/c9/capabilities", "PUT")[0].body, { audio: 0 })
            tryCompare(deafen, "value", true, 10000)
            clickAtRest(switchOf(deafen))
            tryVerify(() => sent("/v1/channels/c9/capabilities", "PUT").length === 2, 10000)
            compare(sent("/v1/channels/c9/capabilities", "PUT")[1].body, { audio: 3 })
            tryCompare(deafen, "value", false, 10000)
        }
        Component {
            id: voiceSection
            VoiceSettingWidget { x: 16; y: 16; width: 440 }
        }

        function test_theDesktopDialogsAppearanceShowsTheTiles() {
            SettingsTest.useLayout("")
            window.width = 1280
            window.height = 800
            try {
                const dialog = open("/settings/account", "userSettingsDialog")
                let entry = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !entry; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === "Appearance") entry = c
                        else walk(c)
                    }
                }
                tryVerify(() => { walk(dialog); return entry !== null }, 10000)
                clickAtRest(entry)
                tryVerify(() => find("changeThemeTiles", dialog) !== null, 10000)
                const tiles = find("changeThemeTiles", dialog)
                compare(findChild(tiles.parent, "settingsHeading").text, "Appearance")
                clickAtRest(find("themeDarkTile", dialog))
                tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Dark, 10000)
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                shoot(app, "appearance_dialog_dark")
                clickAtRest(find("themeLightTile", dialog))
                tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Light, 10000)
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                shoot(app, "appearance_dialog_light")
            } finally {
                window.width = 480
                window.height = 860
            }
        }

        function test_aOneToOneCallReadsTwoMembers() {
            SettingsTest.addConversation("d1", false)
            const page = open("/voice-personal-home-page?channel-id=d1&user-id=11", "voicePersonalHomePage")
            tryCompare(find("memberCount", page), "text", "<b>2</b> Members", 10000)
            const rows = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "memberRow") rows.push(item.children[i])
                    walk(item.children[i])
                }
            }
            walk(page)
            compare(rows.length, 2)
            verify(!find("shareSettingsSection", page).visible)
            verify(!find("videoMembersSwitch", page).visible)
        }

        function test_theGroupOwnerSetsTheShareRules() {
            SettingsTest.addConversation("g1", true, true)
            SettingsTest.addAttendee("g1", "11", true, false)
            const page = open("/voice-personal-home-page?channel-id=g1&user-id=" + SettingsTest.record().user_id,
                              "voicePersonalHomePage")
            tryCompare(find("memberCount", page), "text", "<b>1</b> Member", 10000)
            tryCompare(find("detailsHeaderName", page), "text", "Weekend plans", 10000)
            tryVerify(() => find("videoIcon", page) !== null && find("videoIcon", page).visible, 10000)
            verify(find("microphoneOff", page) !== null)
            verify(find("shareSettingsSection", page).visible)
            const takeover = find("takeoverSwitch", page)
            compare(takeover.value, true)
            clickAtRest(switchOf(find("hostOnlySwitch", page)))
            tryVerify(() => sent("/v2/group/channels/g1", "PATCH").length === 1, 10000)
            compare(sent("/v2/group/channels/g1", "PATCH")[0].body, { host_only_share: true })
            tryCompare(takeover, "value", false, 10000)
            compare(takeover.disabled, true)
            shootBoth(page, "call_details")
        }

        function test_aPlainMemberSeesNoShareRules() {
            SettingsTest.addConversation("g2", true, false)
            const page = open("/voice-personal-home-page?channel-id=g2&user-id=11", "voicePersonalHomePage")
            tryCompare(find("memberCount", page), "text", "<b>0</b> Members", 10000)
            tryCompare(find("videoMembersSwitch", page), "visible", true, 10000)
            verify(!find("shareSettingsSection", page).visible)
        }

        function test_theVoicePageSendsTheWholeModeUpdate() {
            const page = open("/Voice-Settings-Page", "voiceSettingsPage")
            const row = find("inputModeRow", page)
            compare(row.trailingText, "Inductive input")
            compare(find("deafenSwitch", page).value, false)
            clickAtRest(row)
            tryVerify(() => find("choiceOption_1") !== null, 10000)
            clickAtRest(find("choiceOption_1"))
            tryVerify(() => sent("/v1/users/settings", "PATCH").length === 1, 10000)
            compare(sent("/v1/users/settings", "PATCH")[0].body,
                    { media: { input_mode: 1, flags: 14, sensitivity_threshold: 0, volume: 0 }, communities: {} })
            tryCompare(row, "trailingText", "key-in", 10000)
            // Outside a call only the preference changes.
            clickAtRest(switchOf(find("deafenSwitch", page)))
            tryVerify(() => sent("/v1/users/settings", "PATCH").length === 2, 10000)
            compare(sent("/v1/users/settings", "PATCH")[1].body.media, { mute_headphone: true })
            tryCompare(find("deafenSwitch", page), "value", true, 10000)
            compare(SettingsTest.requests().filter(r => r.path.indexOf("/capabilities") >= 0).length, 0)
        }
    }
}
