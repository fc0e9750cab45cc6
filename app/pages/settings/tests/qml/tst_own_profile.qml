import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Home.Profile
import Korvella.SettingsTest

Item {
    id: window
    width: 420
    height: 860

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }
    Component {
        id: headerComponent
        Rectangle {
            property alias header: header
            width: 420
            height: 300
            color: Theme.tokens.colors.background01
            MineHeaderWidget { id: header; width: parent.width }
        }
    }

    Component {
        id: shareComponent
        Rectangle {
            property alias sheet: sheet
            width: 420
            height: sheet.implicitHeight
            color: Theme.tokens.colors.background02
            SharedAppWidget { id: sheet; width: parent.width; address: "https://korvella.example" }
        }
    }

    KorvellaTestCase {
        name: "OwnProfile"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function shown(name) {
            tryVerify(function() { const i = find(name); return i !== null && i.visible && i.width > 0 }, 10000, name)
            return find(name)
        }
        function atRest(name) {
            const item = shown(name)
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000, name)
            return item
        }
        function click(name) { mouseClick(atRest(name)) }
        function shoot(name, item) {
            for (const [mode, suffix] of [[ThemeSwitcher.Light, "_light"], [ThemeSwitcher.Dark, "_dark"]]) {
                ThemeSwitcher.mode = mode
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(item)
                let done = false
                item.grabToImage(function(result) { done = result.saveToFile(SettingsTest.screenshot(name + suffix)) })
                tryVerify(function() { return done }, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function patches() { return SettingsTest.requests("/v1/users").filter(r => r.method === "PATCH") }
        function openAvatar(nft) {
            TestShell.routerHost.push("/profile/edit/avatar?avatar=" + encodeURIComponent("images/avatar/ann.png")
                                      + (nft ? "&nft-avatar=" + encodeURIComponent(nft) : ""))
            const page = atRest("modifyAvatarPage")
            // The push's transition ends a little after the page stops moving; a press before that is lost.
            wait(400)
            return page
        }

        property string me: ""
        function init() {
            SettingsTest.reset()
            SettingsTest.useLayout("phone")
            SettingsTest.failUploads(false)
            TestShell.routerHost.go("/login")
            verify(SettingsTest.signIn())
            me = SettingsTest.storeOwnUser("Ann", "images/avatar/ann.png", "https://nft.example/ape.png,0xabc,7")
        }
        function cleanup() { SettingsTest.useLayout("") }

        function test_theHeaderShowsTheEditButtonToItsOwnerOnly() {
            const cases = [[true, true], [true, false], [false, true]]
            for (const [desktop, own] of cases) {
                const box = createTemporaryObject(headerComponent, window)
                box.header.desktop = desktop
                box.header.userId = own ? me : "9999"
                const edit = findChild(box.header, desktop ? "mineHeaderEdit" : "mineHeaderMobileEdit")
                compare(edit.visible, own, "desktop " + desktop + ", own " + own)
                if (own) compare(findChild(box.header, "mineHeaderNickname").text, "Ann")
                if (desktop && own) {
                    // Without the owner's callback the button is off and the press opens the editing page.
                    verify(!edit.enabled)
                    mouseClick(edit)
                    tryVerify(() => SettingsTest.location().indexOf("/edit_profile_page") === 0, 10000, SettingsTest.location())
                    TestShell.routerHost.go("/login")
                    let edited = 0
                    box.header.onEdit = function() { ++edited }
                    tryVerify(() => edit.enabled, 10000)
                    mouseClick(edit)
                    compare(edited, 1)
                    box.height = box.header.implicitHeight
                    shoot("mine_header_desktop", box)
                }
                if (!desktop) {
                    // A mobile browser sets the avatar and the button on the header's bottom edge.
                    box.header.mobileBrowser = true
                    box.height = box.header.implicitHeight
                    compare(findChild(box.header, "mineHeaderBanner").color, Theme.tokens.colors.primary03)
                    shoot("mine_header_mobile", box)
                }
            }
        }

        function test_theShareSheetShowsEveryTargetFiveToARow() {
            const box = createTemporaryObject(shareComponent, window)
            let tapped = []
            const targets = []
            for (let i = 0; i < 7; ++i)
                targets.push({ label: "Target " + i, picture: "", action: () => tapped.push(i) })
            box.sheet.targets = targets
            tryVerify(() => findChild(box.sheet, "sharedAppTarget_6") !== null, 10000)
            const first = findChild(box.sheet, "sharedAppTarget_0"), fifth = findChild(box.sheet, "sharedAppTarget_4")
            const sixth = findChild(box.sheet, "sharedAppTarget_5")
            // The grid places its cells once the frame is laid out.
            tryVerify(() => sixth.y > first.y, 10000)
            compare(fifth.y, first.y)
            compare(sixth.x, first.x)
            compare(findChild(box.sheet, "sharedAppAddress").text, "https://korvella.example")
            sixth.tapped()
            compare(tapped, [5])
            const svg = "qt-project.org/imports/Korvella/Home/Profile/assets/svg/"
            box.sheet.targets = [
                { label: "Copy Link", picture: "qt-project.org/imports/Korvella/Components/assets/svg/Copy_Circular_Link.svg" },
                { label: "Telegram", picture: svg + "Telegram_Share.svg" },
                { label: "Facebook", picture: svg + "Facebook_Share.svg" },
                { label: "Twitter", picture: svg + "Twitter_Share.svg" }]
            shoot("share_app_sheet", box)
        }

        function test_leavingUnchangedSendsNothingAndAPickSendsOnlyTheAvatar() {
            openAvatar("https://nft.example/ape.png,0xabc,7")
            verify(!find("modifyAvatarSave").enabled)
            verify(find("modifyAvatarNftTag").visible)
            shoot("avatar_page", app)
            SettingsTest.pickAvatar("")
            click("modifyAvatarChange")
            wait(100)
            verify(!find("modifyAvatarSave").enabled, "a cancelled pick changes nothing")
            SettingsTest.pickAvatar("new.png")
            click("modifyAvatarChange")
            tryVerify(() => find("modifyAvatarSave").enabled, 10000)
            // The NFT stays in use, so the preview keeps showing it.
            verify(find("modifyAvatarNftTag").visible)
            click("modifyAvatarSave")
            tryVerify(() => patches().length === 1, 10000)
            const body = patches()[0].body
            compare(Object.keys(body), ["avatar"])
            verify(body.avatar.endsWith(".png") && body.avatar !== "images/avatar/ann.png")
            tryVerify(() => find("modifyAvatarPage") === null, 10000)
            compare(SettingsTest.ownUser().avatar, body.avatar)
            compare(SettingsTest.ownUser().avatarNft, "https://nft.example/ape.png,0xabc,7")
        }

        function test_removingTheNftSendsAnEmptyNftAvatar() {
            openAvatar("https://nft.example/ape.png,0xabc,7")
            click("modifyAvatarRemoveNft")
            click("dialogOkButton")
            tryVerify(() => !find("modifyAvatarNftTag").visible, 10000)
            verify(!find("modifyAvatarNftRow").visible)
            click("modifyAvatarSave")
            tryVerify(() => patches().length === 1, 10000)
            compare(patches()[0].body, { avatar_nft: "" })
            tryVerify(() => SettingsTest.ownUser().avatarNft === "", 10000)
        }

        function test_anNftValueWithoutAPictureStillOffersItsRow() {
            openAvatar(",0xabc,7")
            verify(!find("modifyAvatarNftTag").visible)
            verify(find("modifyAvatarNftRow").visible)
            SettingsTest.failUploads(true)
            SettingsTest.pickAvatar("new.png")
            click("modifyAvatarChange")
            tryVerify(() => find("modifyAvatarSave").enabled, 10000)
            click("modifyAvatarSave")
            tryVerify(() => find("modifyAvatarSave").enabled, 10000)
            wait(200)
            compare(patches().length, 0)
            verify(find("modifyAvatarPage") !== null, "a failed upload keeps the page")
        }
    }
}
