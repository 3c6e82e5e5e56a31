// The page in the reader's language: opened in a browser set to French,
// German or Spanish it is in that language, <html lang> and every text and
// name of it (each found among the catalogue's translations, none left in
// English), the keys named as that language's keyboards name them while the
// keys it reads stay the same, its notices (the end, a lost picture, no
// WebGL) too, the picture the Linux build's, nothing for axe-core; the
// language buttons switch it (clicked, from the keyboard, tapped) and the
// choice outlives a reload and the visit; English, chosen again, is the page
// as written; German fits a 360-pixel phone.
// WebKitGTK's driver cannot set the browser's language: Chromium and Firefox.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { axeViolations } from '../../tools/web/axe.mjs';
import { languages, poDir, readCatalogue } from '../../po/catalogues.mjs';
import { browserNames, launchBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, pageFileUrl } from './support/page.mjs';
import { judge } from './support/pictures.mjs';

// What each language's page is expected to say and show.
const expected = {
  fr: {
    toggles: ['Maj', 'Ctrl', 'Alt'],
    keyRow: { ArrowLeft: '← Gauche', ArrowUp: '↑ Haut', PageUp: 'Pg préc', PageDown: 'Pg suiv', Escape: 'Échap' },
    ended: 'Velmora est terminé.',
    lost: /^Le navigateur a retiré l'image .*Velmora recommence quand le navigateur la rend\.$/,
    noWebGL: "Velmora a besoin de WebGL, que ce navigateur n'a pas ou a désactivé.",
    startAgain: 'Recommencer',
  },
  de: {
    toggles: ['Umschalt', 'Strg', 'Alt'],
    keyRow: { ArrowLeft: '← Links', ArrowUp: '↑ Oben', PageUp: 'Bild auf', PageDown: 'Bild ab', Escape: 'Esc' },
    ended: 'Velmora ist beendet.',
    lost: /^Der Browser hat das Bild weggenommen .*Velmora startet neu, wenn der Browser es zurückgibt\.$/,
    noWebGL: 'Velmora braucht WebGL, das dieser Browser nicht hat oder ausgeschaltet hat.',
    startAgain: 'Neu starten',
  },
  es: {
    toggles: ['Mayús', 'Ctrl', 'Alt'],
    keyRow: { ArrowLeft: '← Izquierda', ArrowUp: '↑ Arriba', PageUp: 'Re Pág', PageDown: 'Av Pág', Escape: 'Esc' },
    ended: 'Velmora ha terminado.',
    lost: /^El navegador ha quitado la imagen .*Velmora empieza de nuevo cuando el navegador la devuelve\.$/,
    noWebGL: 'Velmora necesita WebGL, que este navegador no tiene o tiene desactivado.',
    startAgain: 'Empezar de nuevo',
  },
};
// The program's own words, the same in every language, and the control's
// languages, each by its own name.
const everywhere = ['Velmora', 'Quitter', 'Deutsch', 'English', 'Español', 'Français'];

const tidy = (text) => text.replace(/\s+/g, ' ').trim();

// Every text of the page and every name and hint it gives: each text node
// (hidden ones too), each aria-label, title and alt, the description.
async function pageWords(view) {
  return view.page.evaluate(() => {
    const words = [document.title, document.querySelector('meta[name="description"]').content];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let node = walker.currentNode; node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!node.parentElement.closest('script, style')) words.push(node.data);
      } else {
        for (const name of ['aria-label', 'title', 'alt', 'placeholder']) {
          if (node.hasAttribute(name)) words.push(node.getAttribute(name));
        }
      }
    }
    return words;
  });
}

// The catalogue's translations and the English they stand for: entries
// whose translation is the English itself ("Alt", "`a` / `A`") are no
// English left over.
function catalogue(language) {
  const entries = readCatalogue(join(poDir, `${language}.po`)).filter((e) => e.id && e.str);
  const english = new Set();
  for (const entry of entries) {
    if (entry.str === entry.id || entry.context === 'language') continue;
    for (const part of entry.id.split('`')) if (tidy(part).length > 2) english.add(tidy(part.replace(/\{title\}/g, 'Velmora')));
  }
  const translations = entries.map((e) => tidy(e.str.replace(/`/g, '').replace(/\{title\}/g, 'Velmora')));
  return { english, translations };
}

function assertAllInLanguage(words, language, where) {
  const { english, translations } = catalogue(language);
  // An arrow key's button shows its arrow before its name.
  for (const word of words.map((w) => tidy(w).replace(/^[\u2190-\u2193] /, '')).filter(Boolean)) {
    assert.ok(!english.has(word), `${where}: "${word}" is left in English`);
    assert.ok(everywhere.includes(word) || translations.some((t) => t.includes(word)),
      `${where}: "${word}" is in none of ${language}.po's translations`);
  }
}

async function facts(view) {
  return view.page.evaluate(() => ({
    lang: document.documentElement.lang,
    chosen: [...document.querySelectorAll('#languages button[aria-current="true"]')].map((b) => b.lang).join(),
    toggles: [...document.querySelectorAll('#toggles button')].map((b) => b.textContent),
    keyRow: Object.fromEntries([...document.querySelectorAll('#keys button')].map((b) => [b.dataset.key, b.textContent])),
    startAgain: document.getElementById('start-again').textContent,
  }));
}

let firstReference;
before(async () => {
  const native = await NativeViewer.start();
  firstReference = native.last;
  await native.end();
});

for (const name of browserNames.filter((n) => n !== 'webkit')) {
  for (const language of languages()) {
    describe(`the page in ${name} set to ${language}`, () => {
      let launched;
      before(async () => {
        launched = await launchBrowser(name, { language });
      });
      after(async () => {
        await launched?.close();
      });

      it('is in that language: <html lang>, every text and name, the keys, the picture, axe-core', async () => {
        const view = await openPage(launched.browser);
        try {
          const shown = await facts(view);
          assert.equal(shown.lang, language);
          assert.equal(shown.chosen, language);
          if (expected[language]) {
            assert.deepEqual(shown.toggles, expected[language].toggles);
            for (const [key, label] of Object.entries(expected[language].keyRow)) assert.equal(shown.keyRow[key], label, key);
            assert.equal(shown.startAgain, expected[language].startAgain);
          }
          assertAllInLanguage(await pageWords(view), language, `${name} ${language}`);
          const verdict = judge(await view.picture(), firstReference);
          assert.ok(verdict.ok, verdict.report);
          assert.deepEqual(await axeViolations(view.page), []);
          // The keys read stay the keys: Esc, named otherwise, still ends it.
          await view.page.keyboard.press('Escape');
          assert.equal(await view.waitForExit(), '0');
          const ended = await view.page.evaluate(() => document.getElementById('ended-status').textContent);
          if (expected[language]) assert.equal(ended, expected[language].ended);
          assertAllInLanguage(await pageWords(view), language, `${name} ${language} at the end`);
          assert.deepEqual(view.errors, []);
        } finally {
          await view.close();
        }
      });

      it('says a lost picture in that language', async () => {
        const view = await openPage(launched.browser);
        try {
          await view.page.evaluate(() => {
            const gl = canvas.getContext('webgl') ?? canvas.getContext('webgl2');
            gl.getExtension('WEBGL_lose_context').loseContext();
          });
          await view.page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000 });
          const notice = await view.page.evaluate(() => document.getElementById('notice').textContent);
          if (expected[language]) assert.match(notice, expected[language].lost);
          assertAllInLanguage(await pageWords(view), language, `${name} ${language} with the picture lost`);
        } finally {
          await view.close();
        }
      });
    });
  }

  describe(`the language control in ${name}`, () => {
    let launched;
    before(async () => {
      launched = await launchBrowser(name, { language: 'en-GB' });
    });
    after(async () => {
      await launched?.close();
    });

    it('switches the page, and the choice outlives a reload; English again is the page as written', async () => {
      const view = await openPage(launched.browser);
      try {
        const asWritten = async () => view.page.evaluate(() => [
          document.documentElement.lang, document.querySelector('meta[name="description"]').content,
          document.querySelector('main').innerHTML,
        ]);
        const english = await asWritten();
        assert.equal(english[0], 'en');
        const listed = await view.page.evaluate(() =>
          [...document.querySelectorAll('#languages button')].map((b) => [b.lang, b.textContent, b.getAttribute('aria-current')]));
        assert.deepEqual(listed, [['de', 'Deutsch', 'false'], ['en', 'English', 'true'], ['es', 'Español', 'false'],
          ['fr', 'Français', 'false']]);
        await view.page.click('#languages button[lang="de"]');
        assert.equal((await facts(view)).lang, 'de');
        assertAllInLanguage(await pageWords(view), 'de', `${name} switched to de`);
        assert.match(view.page.url(), /[?&]lang=de\b/);
        await view.page.reload();
        await view.firstPicture();
        assert.deepEqual([(await facts(view)).lang, (await facts(view)).chosen], ['de', 'de']);
        assertAllInLanguage(await pageWords(view), 'de', `${name} de after a reload`);
        // From the keyboard: the focus on Français, Enter; on English, Space.
        await view.page.focus('#languages button[lang="fr"]');
        await view.page.keyboard.press('Enter');
        assert.deepEqual([(await facts(view)).lang, (await facts(view)).chosen], ['fr', 'fr']);
        assertAllInLanguage(await pageWords(view), 'fr', `${name} switched to fr from the keyboard`);
        await view.page.focus('#languages button[lang="en"]');
        await view.page.keyboard.press(' ');
        assert.deepEqual(await asWritten(), english);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
      // The next visit, by the plain address, keeps the last choice.
      const again = await openPage(launched.browser);
      try {
        assert.equal((await facts(again)).lang, 'en');
        await again.page.click('#languages button[lang="es"]');
      } finally {
        await again.close();
      }
      const next = await openPage(launched.browser);
      try {
        assert.equal((await facts(next)).lang, 'es');
      } finally {
        await next.close();
      }
    });

    it('German, chosen by a tap, on a 360-pixel phone: nothing scrolls sideways, no button is cut', async () => {
      const view = await openPage(launched.browser, `${pageFileUrl()}?lang=fr`,
        { viewport: [360, 640], touch: true, mobile: true, density: 2 });
      try {
        if (name === 'chromium') await view.page.tap('#languages button[lang="de"]');
        else await view.page.click('#languages button[lang="de"]');
        const fit = await view.page.evaluate(() => ({
          lang: document.documentElement.lang,
          page: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
          cut: [...document.querySelectorAll('button')].filter((b) => b.offsetParent !== null)
            .filter((b) => b.scrollWidth > b.clientWidth + 1 || b.getBoundingClientRect().right > document.documentElement.clientWidth)
            .map((b) => b.textContent || b.getAttribute('aria-label')),
        }));
        assert.equal(fit.lang, 'de');
        assert.ok(fit.page[0] <= fit.page[1], `the page is ${fit.page[0]} pixels wide in ${fit.page[1]}`);
        assert.deepEqual(fit.cut, []);
        assert.deepEqual(await axeViolations(view.page), []);
      } finally {
        await view.close();
      }
    });
  });

  for (const language of languages()) {
    it(`with WebGL turned off in ${name} set to ${language}, the page says so in that language`, async () => {
      const launched = await launchBrowser(name, { webgl: false, language });
      try {
        const view = await openPage(launched.browser, undefined, { noPicture: true });
        await view.page.waitForFunction(() => !document.getElementById('failure').hidden, { timeout: 30000 });
        const line = await view.page.evaluate(() => document.getElementById('failure').textContent);
        if (expected[language]) assert.equal(line, expected[language].noWebGL);
        assertAllInLanguage(await pageWords(view), language, `${name} ${language} without WebGL`);
        await view.close();
      } finally {
        await launched.close();
      }
    });
  }
}
